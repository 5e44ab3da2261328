#pragma once
// Two small progress handlers for the engine (hbMotraxCalvex::SetProgressHandler).
//
// DummyProgressHandlerForOverriding: the base of handlers that override only a few
// operations: IsAborted returns false, SetPosition and Step return 0, everything else does
// nothing.
//
// AbortingProgresshandler: aborts the engine's work once at a relative position abortAt of the
// range (the record player registers one while the abort position is above 0). The abort
// check, after SetPosition and Step: when position >= total * abortAt (as floats) and the
// handler has not aborted yet, the diagnostic line "ZPS: Aborting at step <position> of
// <total>" and SetAborted(true), which writes "ZPS: debugProgressHandler: SetAborted". Step
// returns 1000, SetPosition the position; SetOperation writes
// "ZPS: debugProgressHandler: SetJob "<type>"". Diagnostic lines go to standard error.
#include <cstdint>

#include "engine/api/hbMotraxCalvexProgressHandler.h"

class DummyProgressHandlerForOverriding : public hbMotraxCalvexProgressHandler {
public:
    bool IsAborted() override { return false; }
    void SetRange(int32_t) override {}
    int32_t SetPosition(int32_t) override { return 0; }
    int32_t Step(int32_t) override { return 0; }
    void SetOperation(int32_t) override {}
};

class AbortingProgresshandler : public DummyProgressHandlerForOverriding {
public:
    explicit AbortingProgresshandler(float abortAt) : abortAt(abortAt) {}

    bool IsAborted() override { return aborted; }
    void SetAborted(bool value) override;
    void SetRange(int32_t units) override { total = units; }
    int32_t SetPosition(int32_t value) override;
    int32_t Step(int32_t increment) override;
    void Reset() override { aborted = false; }
    void SetOperation(int32_t operation) override;

    bool aborted = false;
    int32_t position = 0;
    int32_t total = 0;
    float abortAt = 0;

private:
    void CheckAbort();
};
