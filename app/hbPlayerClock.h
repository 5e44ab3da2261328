#pragma once
// hbPlayerClock: the clock of the record player's time sums and status refreshes, in seconds
// of a monotonic clock. The program uses the steady clock; tests inject their own.
class hbPlayerClock {
public:
    virtual ~hbPlayerClock() = default;
    virtual double GetSeconds() = 0;
};

hbPlayerClock& GetSteadyPlayerClock();
