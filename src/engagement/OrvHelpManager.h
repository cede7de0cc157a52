// The help mail service: lets the player write to support. It composes a mail (subject, the
// player's text, the build and device block) and hands it to the mail framework, which opens
// the device's mail app with it; the player sends it from there. The mail lives for the whole
// run and every send edits it: new text goes in front of what earlier sends left, and a new
// recipient stays for later sends. A plain object: create it, then Initialize().
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/HelpMail.h"
#include "engagement/IOrvHelpFrameworkProvider.h"
#include "engagement/OrvHelpInfo.h"

class OrvHelpManager : public HelpMail {
  public:
    /// The mailto framework and a fresh support mail.
    void Initialize() override;
    /// Hands the mail as it stands to the framework.
    void SendMail();
    /// Sets the subject, puts moreBody and a line break in front of the text, and sends.
    void SendMail(const std::string& subject, const std::string& moreBody) override;
    /// Puts moreBody and a line break in front of the text, and sends.
    void SendMail(const std::string& moreBody);
    /// Replaces recipient, subject and text (also for later sends), and sends.
    void SendMailNewContent(const std::string& mailTo, const std::string& subject,
                            const std::string& body);
    /// Sends a share mail with exactly these fields (no device block).
    void ShareMailContent(const std::string& mailTo, const std::string& subject,
                          const std::string& body);

    /// The framework, or null before Initialize.
    IOrvHelpFrameworkProvider* GetOrvHelpFrameworkProvider() const {
        return _helpFrameworkProvider.get();
    }
    /// Replaces the framework.
    void SetOrvHelpFrameworkProvider(std::unique_ptr<IOrvHelpFrameworkProvider> provider) {
        _helpFrameworkProvider = std::move(provider);
    }
    /// The mail, or null before Initialize.
    OrvHelpInfo* GetOrvHelpInfo() { return _helpInfo ? &*_helpInfo : nullptr; }
    /// Replaces the mail.
    void SetOrvHelpInfo(OrvHelpInfo info) { _helpInfo = std::move(info); }

  private:
    void EnsureInitialized();
    void PutInFront(const std::string& moreBody);

    std::unique_ptr<IOrvHelpFrameworkProvider> _helpFrameworkProvider;
    std::optional<OrvHelpInfo> _helpInfo;
};
