#pragma once
// hbWxGuard: how the view's wx handlers run their work. Every handler hands its work to a guard,
// which reports what the work throws (misc::hbException, std::exception, anything else) so that
// nothing reaches the event loop. The program's guard reports through the application core's
// report boxes (RunGuarded); tests hand in their own.
#include <functional>

class CCalvexApplicationSampleApp;

using hbWxGuard = std::function<void(const std::function<void()>& work)>;

// RunGuarded with the application: the document's report boxes, or an OK box without a
// document. application must outlive the guard.
hbWxGuard MakeApplicationGuard(CCalvexApplicationSampleApp& application);
