#pragma once
// hbPrompt: every message box of the program goes through it. The program shows a wx message
// dialog; tests answer with a scripted responder.
#include "foundation/hbString.h"

enum class hbPromptButtons { Ok, OkCancel, YesNo };
enum class hbPromptIcon { None, Information, Warning, Exclamation, Error };
enum class hbPromptAnswer { Ok, Cancel, Yes, No };

struct hbPromptRequest {
    misc::hbString text;
    misc::hbString caption;  // empty: the program's title
    hbPromptButtons buttons = hbPromptButtons::Ok;
    hbPromptIcon icon = hbPromptIcon::None;
    bool withoutOwner = false;  // shown without the main window as owner
};

class hbPrompt {
public:
    virtual ~hbPrompt() = default;
    virtual hbPromptAnswer Show(const hbPromptRequest& request) = 0;

    hbPromptAnswer ShowOk(const misc::hbString& text) { return Show({text, {}, hbPromptButtons::Ok, hbPromptIcon::None, false}); }
};
