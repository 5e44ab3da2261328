/*
 * The local copy in UndoLastAction keeps the popped action alive while Undo and then
 * GetDescription run on it.
 */
#include "app/hbAppData.h"

void AppData::PushUndoAction(const misc::hbAutoPointer<ZPSUndoAction>& action) { undoStack.push_back(action); }

void AppData::UndoLastAction(misc::hbString* description) {
    if (undoStack.empty())
        return;
    misc::hbAutoPointer<ZPSUndoAction> action = undoStack.back();
    undoStack.pop_back();
    (void)action->Undo();
    if (description)
        *description = action->GetDescription();
}
