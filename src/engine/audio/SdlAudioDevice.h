// The SDL audio device: mono float samples at 44100 Hz (SDL converts to whatever the hardware
// wants), pulled from the mixer on SDL's audio thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    /// Starts SDL's audio and opens the default device; null (with one debug line) when
    /// there is no device.
    static std::unique_ptr<SdlAudioDevice> Open();
    /// Only Open makes devices.
    class Passkey {
        friend class SdlAudioDevice;
        Passkey() = default;
    };
    explicit SdlAudioDevice(Passkey) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Start(AudioMixer& mixer) override;
    bool pullsSamples() const override { return true; }

  private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    AudioMixer* mixer_ = nullptr;  // set before the device is unpaused, read only by the callback
};

}  // namespace engine
