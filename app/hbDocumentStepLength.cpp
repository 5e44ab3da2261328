// CCalvexApplicationSampleDoc::AdaptStepLength: the frame-based update mode adjusts the step
// length after every piece so that one piece takes about the wanted frame time.
//
// e = (frameTime - (now - frameStartTime)) * 1000 is how many milliseconds the last piece came
// in under the wanted time (negative when it took longer); its integral is kept within
// -100 .. 100, and both are added to the step length, which is in millimetres. The units are
// mixed on purpose: that is the controller the program has always had, and its tuning follows
// from it. A result that is not positive becomes 0.1 mm (0 would switch the run to whole
// moves). The clock is the main frame's run timer (hbFrameHost::GetTimerSeconds).
#include <algorithm>

#include "app/hbDocument.h"

void CCalvexApplicationSampleDoc::AdaptStepLength() {
    if (frameTime == 0)
        return;
    const double now = m_frame.GetTimerSeconds();
    const double error = (frameTime - (now - frameStartTime)) * 1000;
    stepLengthIntegral = std::clamp(stepLengthIntegral + error, -100.0, 100.0);
    stepLength = stepLength + error + stepLengthIntegral;
    if (stepLength <= 0)
        stepLength = 0.1;
    frameStartTime = m_frame.GetTimerSeconds();
}
