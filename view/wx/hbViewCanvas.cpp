#include "view/wx/hbViewCanvas.h"

#include <wx/dcclient.h>
#include <wx/filedlg.h>

#include "view/hbViewCommands.h"
#include "view/wx/CZpsTestDialog.h"
#include "view/wx/hbWxDrawProgressWindow.h"

wxGLAttributes hbViewCanvas::PixelFormat() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
    return attributes;
}

hbViewCanvas::hbViewCanvas(wxWindow* parent, CCalvexApplicationSampleApp& application, hbFrameHost& frame)
    : wxGLCanvas(parent, PixelFormat(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_frame(frame),
      m_core(std::make_unique<hbViewCanvasCore>(application, frame, *this, [this]() -> std::unique_ptr<hbProgressWindow> {
          // The draw progress is a child of the main window.
          return std::make_unique<hbWxDrawProgressWindow>(wxGetTopLevelParent(this));
      })) {
    Bind(wxEVT_PAINT, &hbViewCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &hbViewCanvas::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &hbViewCanvas::OnEraseBackground, this);
    Bind(wxEVT_CHAR, &hbViewCanvas::OnChar, this);
    Bind(wxEVT_LEFT_DCLICK, &hbViewCanvas::OnDoubleClick, this);
    m_core->SetWindow(this);
    m_navigation = std::make_unique<hbWxNavigationGlue>(*this, m_core->Navigation(), MakeApplicationGuard(application),
                                                        [this] { MakeCurrent(); });
}

// A canvas destroyed without ShutDown (the application core may be gone already) only lets
// its context go; the core's own end frees the engine.
hbViewCanvas::~hbViewCanvas() = default;

void hbViewCanvas::ShutDown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_navigation.reset();
    m_core->Destroy();
}

hbViewContextSetup hbViewCanvas::CreateContext() {
    if (!IsShownOnScreen())
        return {false, false, misc::hbString(L"GetDC failed")};
    bool created = false;
    if (!m_context) {
        if (!wxGLCanvas::IsDisplaySupported(PixelFormat()))
            return {false, false, misc::hbString(L"ChoosePixelFormat failed")};
        if (!GetHandle())
            return {false, false, misc::hbString(L"SetPixelFormat failed")};
        wxGLContextAttrs contextAttributes;
        contextAttributes.PlatformDefaults().CompatibilityProfile().EndList();
        auto context = std::make_unique<wxGLContext>(this, nullptr, &contextAttributes);
        if (!context->IsOK())
            return {false, false, misc::hbString(L"wglCreateContext failed")};
        m_context = std::move(context);
        created = true;
    }
    if (!SetCurrent(*m_context))
        return {false, created, misc::hbString(L"wglMakeCurrent failed")};
    return {true, created, {}};
}

bool hbViewCanvas::MakeCurrent() { return m_context && IsShownOnScreen() && SetCurrent(*m_context); }

void hbViewCanvas::ShowBackBuffer() {
    // A frame can pump events (its progress dialog) between its start and its swap; the swap
    // goes to the window only while the context is current on it, since a swap of a window
    // without its GL drawable goes to the X server as a protocol request that fails there
    // and ends the program.
    if (MakeCurrent())
        wxGLCanvas::SwapBuffers();
}

void hbViewCanvas::DestroyContext() { m_context.reset(); }

void hbViewCanvas::PostRepaint() {
    CallAfter([this] {
        if (!m_shutDown)
            Refresh(false);
    });
}

void hbViewCanvas::PostStatusText(const misc::hbString& text) {
    CallAfter([this, text] {
        if (m_frame.HasMainWindow())
            m_frame.SetStatusText(text);
    });
}

wxSize hbViewCanvas::ClientPixels() const { return GetClientSize() * GetContentScaleFactor(); }

void hbViewCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC validate(this);
    if (m_shutDown)
        return;
    if (!m_initialised && IsShownOnScreen()) {
        m_initialised = true;
        const wxSize size = ClientPixels();
        m_core->InitialUpdate(size.GetWidth(), size.GetHeight());
    }
    if (m_initialised)
        m_core->Paint();
}

void hbViewCanvas::PaintNow() {
    if (m_shutDown)
        return;
    if (!m_initialised) {
        Refresh(false);
        return;
    }
    m_core->Paint();
}

void hbViewCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (m_shutDown || !m_initialised)
        return;
    const wxSize size = ClientPixels();
    m_core->Size(size.GetWidth(), size.GetHeight());
    Refresh(false);
}

void hbViewCanvas::ResizeMainWindow(int width, int height) {
    // wxFrame::SetSize with the default position keeps the window where it is; it neither
    // raises nor activates it.
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->SetSize(width, height);
}

misc::hbString hbViewCanvas::ChooseStockFile() {
    wxFileDialog dialog(wxGetTopLevelParent(this), wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        kCompareWithStockFilter, wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    return misc::hbString(dialog.GetPath().ToStdWstring());
}

void hbViewCanvas::EditTestSettings(hbkTestSettings& settings) {
    CZpsTestDialog dialog(wxGetTopLevelParent(this), settings, m_core->Prompt());
    dialog.ShowModal();
}

void hbViewCanvas::OnChar(wxKeyEvent& event) {
    if (m_shutDown)
        return;
    const wxChar character = event.GetUnicodeKey();
    if (character == WXK_NONE) {
        event.Skip();
        return;
    }
    m_core->Char(static_cast<wchar_t>(character));
}

void hbViewCanvas::OnDoubleClick(wxMouseEvent& event) {
    if (m_shutDown || !m_initialised)
        return;
    m_core->DoubleClick(event.GetX(), event.GetY());
}
