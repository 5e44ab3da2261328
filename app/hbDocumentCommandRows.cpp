/*
 * Builds table rows whose handlers and check marks work on whichever document the command context
 * gives at call time, so a row holds no document pointer. DocumentSwitchRow goes through
 * DocumentRow and OnDocument; the draw-mode helpers change the document first, then pass its mode
 * to the engine and redraw.
 */
#include "app/hbDocumentCommandRows.h"

#include <utility>

#include "app/hbDocument.h"

using Doc = CCalvexApplicationSampleDoc;

hbCommandAction OnDocument(hbDocumentWork work) {
    return [work = std::move(work)](const hbCommandContext& context) {
        if (Doc* document = context.Document())
            work(*document, context);
    };
}

hbCommand DocumentRow(int32_t id, hbCommandMenu menu, const wchar_t* text, const wchar_t* accelerator,
                      hbCommandAction run, hbCommandPredicate enabled, hbDocumentCheck checked,
                      const wchar_t* submenu) {
    hbCommand command;
    command.id = id;
    command.menu = menu;
    command.submenu = submenu;
    command.text = text;
    command.accelerator = accelerator;
    command.run = std::move(run);
    command.enabled = std::move(enabled);
    // The wrapper is set only for a non-empty check, because calling an empty std::function
    // throws.
    if (checked)
        command.checked = [checked = std::move(checked)](const hbCommandContext& context) {
            const Doc* document = context.Document();
            return document && checked(*document);
        };
    return command;
}

hbCommand DocumentSwitchRow(int32_t id, hbCommandMenu menu, const wchar_t* text, const wchar_t* accelerator,
                            bool Doc::*member, hbCommandPredicate enabled, const wchar_t* submenu) {
    return DocumentRow(
        id, menu, text, accelerator,
        OnDocument([member](Doc& document, const hbCommandContext&) {
            document.*member = !(document.*member);
            document.UpdateAllViews();
        }),
        std::move(enabled), [member](const Doc& document) { return document.*member; }, submenu);
}

void SendDrawMode(Doc& document) {
    if (hbMotraxCalvex* engine = document.GetEngine())
        engine->SetDrawMode(document.workpieceColorMode);
    document.UpdateAllViews();
}

void ToggleDrawMode(Doc& document, int mode) {
    // With mode 4, a current 0 becomes 4 and a current 4 becomes 2. With mode 2 the result is 2
    // either way, yet it is still sent and redrawn.
    document.workpieceColorMode = document.workpieceColorMode == mode ? 2 : mode;
    SendDrawMode(document);
}
