#pragma once
// The number of event pumps on the GUI thread's stack right now (the simulation loop's, the
// progress dialog's, any other long work's). A simulation run never starts while it is above
// 0: the start waits for the event loop (app/hbSimulationLoop.h). Every code that serves
// events from inside long work holds an hbPumpScope while it does.
int PumpDepth();

class hbPumpScope {
public:
    hbPumpScope();
    ~hbPumpScope();
    hbPumpScope(const hbPumpScope&) = delete;
    hbPumpScope& operator=(const hbPumpScope&) = delete;
};
