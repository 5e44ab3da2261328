#pragma once
// AppData: the application's data shared by the document and the view: the engine library's
// path, the engine's message library (empty when it is absent) and the undo stack of the
// view's chunk operations (newest last).
//
// ZPSUndoAction: one undoable view operation. Undo is true when something was undone.
#include <deque>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "foundation/messages/hbResourceDll.h"

class ZPSUndoAction {
public:
    virtual ~ZPSUndoAction() = default;
    virtual bool Undo() = 0;
    virtual misc::hbString GetDescription() { return misc::hbString(); }
};

struct AppData {
    misc::hbString engineDllPath;
    misc::hbAutoPointer<misc::hbResourceDll> resourceDll;
    std::deque<misc::hbAutoPointer<ZPSUndoAction>> undoStack;

    void PushUndoAction(const misc::hbAutoPointer<ZPSUndoAction>& action);
    // Takes the newest action off the stack and runs its Undo (its result is not looked at);
    // description, when given, receives its GetDescription. An empty stack does nothing. An
    // action whose Undo raises is off the stack all the same. The action is destroyed here
    // when the stack was its last holder.
    void UndoLastAction(misc::hbString* description = nullptr);
};
