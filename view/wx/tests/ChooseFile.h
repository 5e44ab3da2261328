#pragma once
// Answers an open-file dialog whose ShowModal is intercepted (wxTEST_DIALOG) with a file.
#include <wx/filedlg.h>

namespace CalvexTest {

// Chooses path in the dialog and answers OK. GTK's chooser takes a file name only once it has
// read the file's folder, which it does in the background: the events are served until the
// dialog reports path (at most 3 s).
int ChooseFile(wxFileDialog& dialog, const wxString& path);

} // namespace CalvexTest
