// The document's interpreter: its progress hook shows how far a long parse has come. The
// status text pumps the event queue, so commands arrive during the parse; the open handler
// refuses a second open while loadingProcessDefinition is set. The grammar table the interpreter
// reads is chosen once when the document is constructed (ConstructState, hbDocumentState.cpp).
#include "app/hbDocument.h"

CCalvexApplicationSampleDoc::NCInterpreter::NCInterpreter(CCalvexApplicationSampleDoc& document,
                                                          const misc::hbString& specPath,
                                                          const misc::hbString& debugSymbolsPath)
    : hbNCFileInterpreter(specPath, debugSymbolsPath), m_document(document) {}

void CCalvexApplicationSampleDoc::NCInterpreter::OnProgress(uint32_t handledInstructions) {
    m_document.ShowStatusText(misc::hbString(std::to_wstring(handledInstructions) + L" instructions read"));
}
