/*
 * Wraps RunGuarded and the application, captured by reference, into a guard.
 */
#include "view/wx/hbWxGuard.h"

#include "app/hbRunGuarded.h"

hbWxGuard MakeApplicationGuard(CCalvexApplicationSampleApp& application) {
    return [&application](const std::function<void()>& work) { RunGuarded(&application, work); };
}
