#pragma once
// What the document's command groups (display, analysis) build their rows from: handlers and
// check marks on the document, the plain switches and the draw-mode toggle.
#include <cstdint>
#include <functional>

#include "app/hbCommandTable.h"

using hbDocumentWork = std::function<void(CCalvexApplicationSampleDoc&, const hbCommandContext&)>;
using hbDocumentCheck = std::function<bool(const CCalvexApplicationSampleDoc&)>;

// A handler on the context's document; nothing without one (the enabled rules keep the
// engine commands from running without an engine).
hbCommandAction OnDocument(hbDocumentWork work);

// A row with a check mark read from the document (none when checked is empty; off without a
// document).
hbCommand DocumentRow(int32_t id, hbCommandMenu menu, const wchar_t* text, const wchar_t* accelerator,
                      hbCommandAction run, hbCommandPredicate enabled, hbDocumentCheck checked = {},
                      const wchar_t* submenu = L"");

// A switch that flips a member of the document and redraws; checked while the member is set.
hbCommand DocumentSwitchRow(int32_t id, hbCommandMenu menu, const wchar_t* text, const wchar_t* accelerator,
                            bool CCalvexApplicationSampleDoc::*member, hbCommandPredicate enabled,
                            const wchar_t* submenu = L"");

// The engine gets the document's workpiece draw mode; the views redraw.
void SendDrawMode(CCalvexApplicationSampleDoc& document);

// The workpiece draw mode becomes mode, or 2 when it already is mode, and is sent.
void ToggleDrawMode(CCalvexApplicationSampleDoc& document, int mode);
