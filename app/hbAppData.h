#pragma once
// AppData: the application's data shared by the document and the view: the engine library's
// path, the engine's message library (empty when it is absent) and the undo stack of the
// view's chunk operations (newest last).
//
// ZPSUndoAction: one undoable view operation.
#include <deque>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "foundation/messages/hbResourceDll.h"

class ZPSUndoAction {
public:
    virtual ~ZPSUndoAction() = default;
    virtual void Undo() = 0;
    virtual misc::hbString GetDescription() { return misc::hbString(); }
};

struct AppData {
    misc::hbString engineDllPath;
    misc::hbAutoPointer<misc::hbResourceDll> resourceDll;
    std::deque<misc::hbAutoPointer<ZPSUndoAction>> undoStack;

    void PushUndoAction(const misc::hbAutoPointer<ZPSUndoAction>& action);
    // Takes the newest action off the stack and runs its Undo; description, when given,
    // receives its GetDescription. An empty stack does nothing. An action whose Undo raises
    // is off the stack all the same.
    void UndoLastAction(misc::hbString* description = nullptr);
};
