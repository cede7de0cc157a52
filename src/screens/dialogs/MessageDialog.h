// The one-button message dialog as the game draws it: a panel over everything (its own canvas
// above every other, a dark backdrop that takes the touches behind it) with the message and
// one button that closes it. It stands in for the phone's native dialog, without ever holding
// up the frame loop; the device's dialogs are shown through it once it is installed.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/device.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class MessageDialog : public engine::Component {
  public:
    /// The resource path of the dialog's template.
    static inline const std::string kTemplate = "Prefabs/UI/MessageDialog";

    /// The message.
    engine::Weak<engine::Text> txtMessage;
    /// The button's caption.
    engine::Weak<engine::Text> txtButton;
    /// The button that closes the dialog.
    engine::Weak<engine::Button> btnClose;

    /// Shows message with a closing button captioned button in the current scene; null (and a
    /// log line) without the template.
    static MessageDialog* Present(const std::string& message, const std::string& button);
    /// Makes the device show its dialogs as this panel.
    static void InstallAsPresenter();

    /// Closes the dialog.
    void Close();
};
