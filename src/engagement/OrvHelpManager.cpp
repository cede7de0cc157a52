/*
 * Keeps one support mail and the framework that sends it. The sending overloads edit the stored
 * mail and end in the SendMail without arguments, whereas ShareMailContent passes a temporary mail
 * and leaves the stored one untouched. Public sends call EnsureInitialized before anything else,
 * because the edits dereference _helpInfo without a check.
 */
#include "engagement/OrvHelpManager.h"

#include "engagement/OrvAndroidMailFramework.h"

// Calling this again drops the text gathered so far and any framework set from outside.
void OrvHelpManager::Initialize() {
    _helpFrameworkProvider = std::make_unique<OrvAndroidMailFramework>();
    _helpInfo.emplace();
}

// A send before Initialize (or after a null framework was set) initialises first rather than
// losing the player's mail.
void OrvHelpManager::EnsureInitialized() {
    // Each part is created only when missing, so a mail or framework set beforehand survives.
    if (!_helpInfo) _helpInfo.emplace();
    if (!_helpFrameworkProvider)
        _helpFrameworkProvider = std::make_unique<OrvAndroidMailFramework>();
}

void OrvHelpManager::PutInFront(const std::string& moreBody) {
    // Sending "A" and then "B" leaves "B", "A" and a final line break, newest first.
    _helpInfo->_content = moreBody + "\n" + _helpInfo->_content;
}

void OrvHelpManager::SendMail() {
    EnsureInitialized();
    _helpFrameworkProvider->SendMail(*_helpInfo);
}

void OrvHelpManager::SendMail(const std::string& subject, const std::string& moreBody) {
    EnsureInitialized();
    _helpInfo->_subject = subject;
    PutInFront(moreBody);
    SendMail();
}

void OrvHelpManager::SendMail(const std::string& moreBody) {
    EnsureInitialized();
    PutInFront(moreBody);
    SendMail();
}

void OrvHelpManager::SendMailNewContent(const std::string& mailTo, const std::string& subject,
                                        const std::string& body) {
    EnsureInitialized();
    _helpInfo->_content = body;
    _helpInfo->_subject = subject;
    _helpInfo->_mailAddress = mailTo;
    SendMail();
}

void OrvHelpManager::ShareMailContent(const std::string& mailTo, const std::string& subject,
                                      const std::string& body) {
    EnsureInitialized();
    _helpFrameworkProvider->ShareMail(OrvShareMailInfo{mailTo, subject, body});
}
