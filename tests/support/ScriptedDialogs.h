#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers every box from a script and records what was shown.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        // BeforeLoss: Yes and No, with No the default.
        enum class Kind { Message, YesNo, BeforeLoss, Text } kind;
        std::string text;
        std::string title;
        DialogIcon icon = DialogIcon::Information;
    };

    std::vector<Shown> shown;
    std::deque<bool> yesNoAnswers;       // default No when empty
    std::deque<std::string> textAnswers; // default "" (cancelled) when empty
    // Runs while a box is "open", to act as timers do behind a real box.
    std::function<void(const Shown&)> whileOpen;

    void showMessage(const std::string& text, const std::string& title, DialogIcon icon) override
    {
        open({Shown::Kind::Message, text, title, icon});
    }
    bool askYesNo(const std::string& text, const std::string& title, DialogIcon icon) override
    {
        return answer({Shown::Kind::YesNo, text, title, icon});
    }
    bool askBeforeLoss(const std::string& text, const std::string& title, DialogIcon icon) override
    {
        return answer({Shown::Kind::BeforeLoss, text, title, icon});
    }
    bool answer(Shown box)
    {
        open(std::move(box));
        if (yesNoAnswers.empty())
            return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    int lastMaxLetters = 0;
    std::string askText(const std::string& prompt, const std::string& title,
                        int maxLetters) override
    {
        lastMaxLetters = maxLetters;
        open({Shown::Kind::Text, prompt, title, DialogIcon::Information});
        if (textAnswers.empty())
            return {};
        std::string answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (const auto& s : shown)
            out.push_back(s.title);
        return out;
    }

private:
    void open(Shown box)
    {
        shown.push_back(box);
        if (whileOpen) {
            // A hook may open further boxes, which grows `shown`: it gets its own copies.
            auto hook = whileOpen;
            const Shown current = shown.back();
            hook(current);
        }
    }
};
