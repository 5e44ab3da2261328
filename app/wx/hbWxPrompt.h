#pragma once
// The program's prompt: a wx message dialog, owned by the main window unless the request says
// otherwise.
#include <functional>

#include "app/hbPrompt.h"

class wxWindow;

class hbWxPrompt : public hbPrompt {
public:
    // owner: the main window while it exists (may answer null).
    explicit hbWxPrompt(std::function<wxWindow*()> owner) : m_owner(std::move(owner)) {}
    hbPromptAnswer Show(const hbPromptRequest& request) override;

private:
    std::function<wxWindow*()> m_owner;
};
