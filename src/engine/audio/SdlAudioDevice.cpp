#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "platform/log.h"

namespace engine {

namespace {
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44100 Hz

// The sound format SDL_OpenAudioDevice is asked for and answers with: the struct its third
// parameter points at.
template <typename Function>
struct FormatOf;
template <typename R, typename Name, typename Capture, typename Format, typename... Rest>
struct FormatOf<R (*)(Name, Capture, Format, Rest...)> {
    using type = std::remove_cv_t<std::remove_pointer_t<Format>>;
};
using DeviceFormat = FormatOf<decltype(&SDL_OpenAudioDevice)>::type;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::Log::Debug(std::string("Audio: no sound device, playing silently (") +
                             SDL_GetError() + ")");
        return nullptr;
    }
    auto device = std::make_unique<SdlAudioDevice>(Passkey{});
    DeviceFormat want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    DeviceFormat have{};
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->device_ == 0) {
        platform::Log::Debug(std::string("Audio: no sound device, playing silently (") +
                             SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so the mixer is never touched afterwards.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Start(AudioMixer& mixer) {
    mixer_ = &mixer;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float));
    // SDL hands over a byte buffer in the float format we asked for.
    float* out = reinterpret_cast<float*>(stream);
    if (device->mixer_) {
        device->mixer_->Render(out, frames);
    } else {
        std::memset(stream, 0, static_cast<size_t>(bytes));
    }
}

}  // namespace engine
