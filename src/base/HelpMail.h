// What the settings screen asks of the help mail service: a support mail with a subject, handed
// to the device's mail app. The help service implements it; until it exists the locator's
// stand-in answers.
#pragma once

#include <string>

class HelpMail {
  public:
    virtual ~HelpMail() = default;
    /// Prepares the service (once, right after it is made).
    virtual void Initialize() = 0;
    /// Composes a support mail with subject and moreBody and opens it in the mail app.
    virtual void SendMail(const std::string& subject, const std::string& moreBody) = 0;
};
