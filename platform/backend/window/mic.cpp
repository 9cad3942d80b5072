#include "platform/backend/window/mic.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/backend/pacer.h"
#include "platform/devices/input_record.h"

namespace pc {

namespace {

// SDL's audio thread: only appends to the ring.
void captureCallback(void* userdata, Uint8* stream, int length)
{
    auto* ring = static_cast<SampleRing*>(userdata);
    appendSamples(*ring, stream, static_cast<std::size_t>(length), hostWallNs());
}

// The audio libraries under SDL print their complaints on stderr when there is no sound
// hardware; a machine without a microphone is normal here, so they are kept quiet.
struct QuietStderr {
    int saved = -1;
    QuietStderr()
    {
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull < 0)
            return;
        saved = dup(STDERR_FILENO);
        dup2(devNull, STDERR_FILENO);
        close(devNull);
    }
    ~QuietStderr()
    {
        if (saved < 0)
            return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

SDL_AudioDeviceID openCaptureDevice(SampleRing& ring)
{
    SDL_AudioSpec wanted{};
    wanted.freq = micRateHz;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = 256;
    wanted.callback = captureCallback;
    wanted.userdata = &ring;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (device != 0)
        setRingFormat(ring, obtained.freq, obtained.samples);
    return device;
}

// True when a capture device is open and running.
bool openMicrophone(Microphone& microphone)
{
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (SDL_GetNumAudioDevices(1) == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    microphone.device = openCaptureDevice(microphone.ring);
    if (microphone.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(microphone.device, 0);
    return true;
}

} // namespace

std::uint8_t hearMicrophone(Microphone& microphone, std::int64_t wallNs)
{
    microphone.heardSinceDeadline = true;
    if (microphone.device == 0 && hostWallNs() >= microphone.retryOpenWallNs) {
        if (openMicrophone(microphone))
            noteHostDecides("the live microphone, whose samples are not kept");
        else
            microphone.retryOpenWallNs = hostWallNs() + micRetryOpenNs;
    }
    return sampleAtWall(microphone.ring, wallNs);
}

void closeMicrophoneWhenUnheard(Microphone& microphone, std::int64_t wallNowNs)
{
    if (microphone.heardSinceDeadline) {
        microphone.heardSinceDeadline = false;
        microphone.lastHeardWallNs = wallNowNs;
    } else if (microphone.device != 0 &&
               wallNowNs - microphone.lastHeardWallNs >= micUnheardCloseNs) {
        closeMicrophone(microphone);
    }
}

// The ring is emptied with the device closed, so that the next open is silent until its own
// first data arrives.
void closeMicrophone(Microphone& microphone)
{
    if (microphone.device == 0)
        return;
    SDL_CloseAudioDevice(microphone.device);
    microphone.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    emptyRing(microphone.ring);
}

} // namespace pc
