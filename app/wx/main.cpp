// CalvexApplicationSample: the program.
#include "app/wx/hbWxApplication.h"

wxIMPLEMENT_APP(hbWxApplication);
