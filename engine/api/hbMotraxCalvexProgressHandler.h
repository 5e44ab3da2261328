#pragma once
// The progress handlers that the program hands to hbMotraxCalvex::SetProgressHandler.
//
// The engine calls them only on the thread that made the engine call (the GUI thread), from
// inside that call: SetOperation names the work, SetRange gives its number of units,
// SetPosition and Step report progress; the engine polls IsAborted and stops the work when it
// returns true. The values returned by SetPosition and Step differ between handlers; the
// engine does not rely on them. A handler may pump the program's events while it is called.
//
// Operation types of SetOperation: 1 prepare target mesh, 2 create workpiece mesh, 3 collect
// gouges, 4 collect excess material, 5 prepare deviation, 6 redraw, 7 free workpiece mesh,
// 8 free target mesh, 9 simulate moves, 11 save simulation, 12 load simulation.
#include <cstdint>

#include "foundation/hbString.h"

class hbIProgressHandlerBase {
public:
    virtual bool IsAborted() = 0;
    virtual void SetAborted(bool aborted) = 0;
    virtual void SetRange(int32_t units) = 0;
    virtual int32_t SetPosition(int32_t position) = 0;
    virtual int32_t Step(int32_t increment) = 0;
    virtual void Reset() = 0;
    virtual ~hbIProgressHandlerBase() = default;
};

class hbIDisplayableProgressHandler : public hbIProgressHandlerBase {
public:
    virtual void SetInfoText(const misc::hbString& text) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class hbIProgressDialogHandler : public hbIDisplayableProgressHandler {
public:
    virtual void SetTitle(const misc::hbString& title) = 0;
    virtual void SetFlags(int32_t flags) = 0;
    virtual void AddFlags(int32_t flags) = 0;
};

// The type the engine accepts. IsAborted, SetRange, SetPosition and SetOperation have no
// default; Step returns 0; every other operation does nothing.
class hbMotraxCalvexProgressHandler : public hbIProgressDialogHandler {
public:
    enum Operation : int32_t {
        PrepareTargetMesh = 1,
        CreateWorkpieceMesh = 2,
        CollectGouges = 3,
        CollectExcess = 4,
        PrepareDeviation = 5,
        Redraw = 6,
        FreeWorkpieceMesh = 7,
        FreeTargetMesh = 8,
        SimulateMoves = 9,
        SaveSimulation = 11,
        LoadSimulation = 12,
    };

    void SetAborted(bool) override {}
    int32_t Step(int32_t) override { return 0; }
    void Reset() override {}
    void SetInfoText(const misc::hbString&) override {}
    void Show() override {}
    void Hide() override {}
    void SetTitle(const misc::hbString&) override {}
    void SetFlags(int32_t) override {}
    void AddFlags(int32_t) override {}
    virtual void SetOperation(int32_t operation) = 0;
};
