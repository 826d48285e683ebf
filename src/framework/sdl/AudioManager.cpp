/*
 * Loads sounds, plays them as voices and keeps looping ones fed, over a mixer that an SDL audio
 * device drives from its own thread. A sound handle leads to a reference-counted record, a voice
 * handle to one playing instance, and voicesBySound links the two. The device callback touches
 * only the mixer, so methods that change voices take MixerLock first. Update must run regularly to
 * refill loops and drop finished voices. Without a device the same code runs on a mixer moved
 * forward by the clock, or by Render for manual output.
 */
#include "framework/sdl/AudioManager.h"

#include <SDL.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/MessageBox.h"
#include "framework/sdl/WideText.h"

namespace KRN {

AudioManager* AudioManager::GetInstance() {
    if (instance == nullptr) {
        instance = new KRN_IMPLEMENTATION::AudioManager();
    }
    return instance;
}

}  // namespace KRN

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// A UTF-8 name is converted into a buffer of this many wide characters, terminator included.
constexpr size_t kWideNameCapacity = 1040;
// The system error codes a failed name conversion reports: no Unicode translation for the
// bytes, or a buffer too small for the name.
constexpr uint32_t kErrorNoUnicodeTranslation = 1113;
constexpr uint32_t kErrorInsufficientBuffer = 122;
// Small device buffers keep latency low and the gap before a loop is resubmitted short.
constexpr Uint16 kDeviceBufferFrames = 512;
constexpr uint32_t kStereoChannelMask = 0x3;  // front left | front right
// A looping voice keeps at least this much of its sound queued beyond what is playing, so the
// next pass is in the queue before the current one ends even when a frame runs long.
constexpr double kLoopLookaheadSeconds = 0.5;
constexpr int kMinQueuedLoopBuffers = 2;
// Offline rendering mixes in pieces no larger than this, so a stream's ring always holds one.
constexpr size_t kRenderPieceFrames = 1024;

// Clamped before dividing: 150 gives 1.0, -5 gives 0 and 75 gives 0.75.
float VolumeFromPercent(int volume) {
    return static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
}

int PercentFromVolume(float volume) {
    // Adding half rounds to the nearest percent, so a product that falls just short of 29 still
    // gives 29 instead of 28.
    return static_cast<int>(volume * 100.0f + 0.5f);
}

}  // namespace

// Device 0 means no callback is running, so there is nothing to hold off and the lock does
// nothing.
AudioManager::MixerLock::MixerLock(uint32_t device) : device(device) {
    if (device != 0) {
        SDL_LockAudioDevice(device);
    }
}

AudioManager::MixerLock::~MixerLock() {
    if (device != 0) {
        SDL_UnlockAudioDevice(device);
    }
}

AudioManager::AudioManager(Output output, int manualSampleRate)
    : output(output), manualSampleRate(manualSampleRate) {}

AudioManager::~AudioManager() {
    if (Running()) {
        Terminate();
    }
}

bool AudioManager::Initialize() {
    // Only a fresh object passes: Terminate leaves 2 here, so a manager that has ended cannot be
    // started again.
    if (state != 0) {
        return false;
    }
    // Failing to open a device is not an error: the game then runs on a mixer that nobody hears.
    // For manual output the first test already decides, so no device is tried at all.
    if (output == Output::Manual || !OpenDevice()) {
        const bool rateUsable = manualSampleRate >= static_cast<int>(kMinSampleRate) &&
                                manualSampleRate <= static_cast<int>(kMaxSampleRate);
        // The requested rate counts only for manual output and only within the allowed range;
        // otherwise the preferred rate is used.
        mixer = std::make_unique<Mixer>(output == Output::Manual && rateUsable ? manualSampleRate
                                                                               : kPreferredSampleRate);
        channelCount = Mixer::kChannels;
        channelMask = kStereoChannelMask;
        silentStartTick = SDL_GetTicks64();
        silentFramesAdvanced = 0;
    }
    streamer = std::make_unique<MusicStreamer>();
    state = 1;
    return true;
}

bool AudioManager::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Platform::DebugOutput(
            "!!! AudioManager::Initialize - no audio device, the game runs without sound (%s) !!!\n",
            SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &AudioManager::FillDeviceBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts our float stereo to whatever the hardware takes; only the rate is the
    // device's choice, and sounds are converted to it when they load.
    const SDL_AudioDeviceID opened =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (opened == 0 || obtained.freq < static_cast<int>(kMinSampleRate) ||
        obtained.freq > static_cast<int>(kMaxSampleRate)) {
        Platform::DebugOutput(
            "!!! AudioManager::Initialize - no audio device, the game runs without sound (%s) !!!\n",
            opened == 0 ? SDL_GetError() : "unusable sample rate");
        if (opened != 0) {
            SDL_CloseAudioDevice(opened);
        }
        // Balances the init above. audioSubsystemStarted is still false, so Terminate will not
        // quit the subsystem a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioSubsystemStarted = true;
    mixer = std::make_unique<Mixer>(obtained.freq);
    channelCount = obtained.channels;
    channelMask = kStereoChannelMask;
    device = opened;
    // The device opens paused; the mixer exists before the first callback.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioManager::FillDeviceBuffer(void* userData, uint8_t* stream, int length) {
    auto* manager = static_cast<AudioManager*>(userData);
    // The length is in bytes: a stereo float frame takes 8, so 4096 bytes are 512 frames. SDL
    // holds the device lock while the callback runs, so no MixerLock is taken here.
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * Mixer::kChannels);
    manager->mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioManager::AdvanceSilently() {
    if (device != 0 || output == Output::Manual) {
        return;
    }
    // The target is worked out from the start each time, not added up per call, so rounding does
    // not build up: at 44100 Hz, 1 ms makes 44 frames due and 10 ms makes 441, not 440.
    const uint64_t elapsed = SDL_GetTicks64() - silentStartTick;
    const uint64_t due = elapsed * static_cast<uint64_t>(mixer->SampleRate()) / 1000;
    if (due > silentFramesAdvanced) {
        mixer->Advance(static_cast<size_t>(due - silentFramesAdvanced));
        silentFramesAdvanced = due;
    }
}

bool AudioManager::Update() {
    if (!Running()) {
        return false;
    }
    AdvanceSilently();
    MixerLock lock(device);
    mixer->ReleaseFinishedTails();
    bool streamsFed = false;
    for (auto pair = voicesBySound.begin(); pair != voicesBySound.end();) {
        VoiceRecord* record = voices.Lookup(pair->second);
        if (record == nullptr) {
            pair = voicesBySound.erase(pair);
            continue;
        }
        // Looping is whole-sound resubmission, always a pass ahead of what plays.
        if (record->looping && sounds.Lookup(record->sound) != nullptr) {
            // The call stands before the || so that it cannot be skipped: a loop is topped up even
            // after another stream has been fed.
            streamsFed = QueueLoopAhead(*record) || streamsFed;
        }
        // An empty queue means the voice has finished. The test comes after the top-up, or a loop
        // that had just run dry would be destroyed instead of continued.
        if (mixer->QueuedBuffers(record->voice) > 0) {
            ++pair;
            continue;
        }
        mixer->DestroyVoice(record->voice);
        voices.Remove(pair->second);
        pair = voicesBySound.erase(pair);
    }
    if (streamsFed) {
        streamer->Wake();
    }
    return true;
}

bool AudioManager::Terminate() {
    if (!Running()) {
        return false;
    }
    if (device != 0) {
        // Closing waits for a running callback, so the mixer can go afterwards without a lock.
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (audioSubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioSubsystemStarted = false;
    }
    // The decoder thread stops before the streams it fills go.
    streamer.reset();
    voicesBySound.clear();
    voices.Clear();
    sounds.Clear();
    mixer.reset();
    state = 2;
    return true;
}

int AudioManager::GetMasterVolume(AudioGroup group) {
    if (!Running()) {
        return 0;
    }
    MixerLock lock(device);
    return PercentFromVolume(mixer->GetGroupVolume(group));
}

bool AudioManager::SetMasterVolume(AudioGroup group, int volume) {
    if (!Running()) {
        return false;
    }
    MixerLock lock(device);
    mixer->SetGroupVolume(group, VolumeFromPercent(volume));
    return true;
}

// Only converts the name and leaves the rest to the wide overload, so a sound loaded through
// either one shares the same record.
AudioHandle AudioManager::LoadAudio(const char* fileName) {
    if (!Running() || fileName == nullptr || fileName[0] == '\0') {
        return AudioHandle();
    }
    std::wstring wide;
    const WideTextResult converted = Utf8ToWide(fileName, kWideNameCapacity, wide);
    if (converted != WideTextResult::Converted) {
        const uint32_t code =
            converted == WideTextResult::TooLong ? kErrorInsufficientBuffer : kErrorNoUnicodeTranslation;
        Platform::DebugOutput("!!! AudioManager::LoadAudio - invalid filename \"%s\" (0x%X) !!!", fileName,
                              code);
        Platform::DebugOutput("\n");
        return AudioHandle();
    }
    return LoadAudio(wide.c_str());
}

AudioHandle AudioManager::LoadAudio(const wchar_t* fileName) {
    if (!Running() || fileName == nullptr || fileName[0] == L'\0') {
        return AudioHandle();
    }
    // A name already loaded shares its record. Names are compared exactly as given, so two
    // spellings of one path are loaded as two sounds.
    AudioHandle found;
    sounds.Visit([&](AudioHandle handle, SoundRecord& record) {
        if (record.fileName == fileName) {
            found = handle;
            return false;
        }
        return true;
    });
    if (SoundRecord* record = sounds.Lookup(found)) {
        ++record->referenceCount;
        return found;
    }

    std::string path;
    const bool nameIsText = WideToUtf8(fileName, path);
    SoundFile file;
    SoundFileError error;
    if (!nameIsText) {
        error.code = ResultFromErrorNumber(static_cast<int>(kErrorNoUnicodeTranslation));
    }
    // Nothing is stored until reading and preparing have both succeeded, so a failed load leaves
    // no record and can be tried again.
    if (!nameIsText || !ReadSoundFile(path, file, error)) {
        ReportLoadFailure(path, error.code);
        return AudioHandle();
    }
    SoundRecord record;
    record.fileName = fileName;
    record.referenceCount = 1;
    record.format = file.format;
    // xWMA files stay compressed and are decoded while they play; other types are decoded whole
    // now, at the mixer's rate. The choice also decides the volume group, because PlayAudio treats
    // a record with packets as music.
    if (file.type == SoundFileType::Xwma) {
        CompressedSound packets;
        if (!PrepareCompressedSound(std::move(file), packets, error)) {
            ReportLoadFailure(path, error.code);
            return AudioHandle();
        }
        record.packets = std::make_shared<const CompressedSound>(std::move(packets));
    } else {
        DecodedSound decoded;
        if (!DecodeSoundFile(file, mixer->SampleRate(), decoded, error)) {
            ReportLoadFailure(path, error.code);
            return AudioHandle();
        }
        record.buffer = std::make_shared<const DecodedSound>(std::move(decoded));
    }
    return sounds.Store(std::move(record));
}

bool AudioManager::QueueLoopAhead(const VoiceRecord& record) {
    const auto lookahead = static_cast<size_t>(kLoopLookaheadSeconds * mixer->SampleRate());
    bool submitted = false;
    // Bounded, so a sound of a few samples cannot make the queue grow without end.
    for (int added = 0; added < 1024; ++added) {
        // Both limits must be met. At 48000 Hz the lookahead is 24000 frames: a long sound can
        // stop at two buffers, while one of 1000 frames is submitted again and again until its
        // queue reaches 24000.
        if (mixer->QueuedBuffers(record.voice) >= kMinQueuedLoopBuffers &&
            mixer->QueuedFrames(record.voice) >= lookahead) {
            break;
        }
        if (!mixer->Submit(record.voice)) {
            break;
        }
        submitted = true;
    }
    // True only when a stream was given more to play, which is what makes Update wake the decoder;
    // a sound decoded at load needs no wake.
    return submitted && mixer->StreamOf(record.voice) != nullptr;
}

void AudioManager::ReportLoadFailure(const std::string& name, uint32_t code) {
    char codeText[16];
    std::snprintf(codeText, sizeof codeText, "0x%X", code);
    const std::string text =
        "!!! AudioManager::LoadAudio - failed to load audio file \"" + name + "\" (" + codeText + ") !!!";
    Platform::DebugOutput("%s", text.c_str());
    Platform::DebugOutput("\n");
    Platform::ShowMessageBox("AudioManager::LoadAudio", text, false);
}

// Builds the voice in steps: create, submit, set volume, start, record. A failure after creation
// destroys the voice again, so the caller gets either a working handle or an invalid one with no
// voice left behind.
VoiceHandle AudioManager::PlayAudio(AudioHandle sound, bool looping) {
    if (!Running()) {
        return VoiceHandle();
    }
    const SoundRecord* record = sounds.Lookup(sound);
    if (record == nullptr) {
        return VoiceHandle();
    }
    const AudioGroup group = record->packets ? AudioGroup::Music : AudioGroup::SoundEffects;
    // A stream is made on the game thread but decoded on the decoder thread: starting a track
    // costs no decoding here.
    std::shared_ptr<MusicStream> stream;
    if (record->packets) {
        stream = std::make_shared<MusicStream>(record->packets, mixer->SampleRate(), looping);
    }
    // Held until the method returns, so the callback cannot mix the voice before its volume is set
    // and its loop passes are queued.
    MixerLock lock(device);
    const Mixer::VoiceId voice =
        stream ? mixer->CreateVoice(stream, group) : mixer->CreateVoice(record->buffer, group);
    if (voice == 0) {
        Platform::DebugOutput("!!! AudioManager::PlayAudio - failed to create voice (0x%X) !!!\n",
                              kResultOutOfMemory);
        return VoiceHandle();
    }
    if (!mixer->Submit(voice)) {
        mixer->DestroyVoice(voice);
        Platform::DebugOutput("!!! AudioManager::PlayAudio - failed to submit source buffer (0x%X) !!!\n",
                              kResultUnexpected);
        return VoiceHandle();
    }
    if (!mixer->SetVoiceVolume(voice, record->volume) || !mixer->Start(voice)) {
        mixer->DestroyVoice(voice);
        Platform::DebugOutput("!!! AudioManager::PlayAudio - failed to start voice (0x%X) !!!\n",
                              kResultUnexpected);
        return VoiceHandle();
    }
    const VoiceHandle handle = voices.Store(VoiceRecord{sound, voice, looping, false});
    if (!handle.IsValid()) {
        // No record to reach it by: it would play on for ever.
        mixer->DestroyVoice(voice);
        return handle;
    }
    if (looping) {
        // Done at once instead of waiting for the next Update, so a very short sound does not run
        // out before then.
        QueueLoopAhead(*voices.Lookup(handle));
    }
    if (stream) {
        // The decoder gets the stream only once no later step can fail. The pointer is moved away,
        // so this must stay its last use.
        streamer->Add(std::move(stream));
    }
    voicesBySound.emplace(sound, handle);
    return handle;
}

// Reads only the tables, not the mixer, so it takes no lock. A voice that has run out still counts
// as playing until Update removes it.
bool AudioManager::IsAudioPlaying(AudioHandle sound) {
    if (!Running() || sounds.Lookup(sound) == nullptr) {
        return false;
    }
    const auto [first, last] = voicesBySound.equal_range(sound);
    return std::any_of(first, last, [&](const auto& pair) {
        const VoiceRecord* record = voices.Lookup(pair.second);
        return record != nullptr && !record->paused;
    });
}

// The caller must hold the lock and drop the link in voicesBySound itself. The mixer's voice goes
// first, because removing the table entry ends the life of `record`.
void AudioManager::DestroyVoice(VoiceHandle handle, const VoiceRecord& record) {
    mixer->DestroyVoice(record.voice);
    voices.Remove(handle);
}

bool AudioManager::StopAudio(AudioHandle sound) {
    if (!Running() || sounds.Lookup(sound) == nullptr) {
        return false;
    }
    MixerLock lock(device);
    const auto [first, last] = voicesBySound.equal_range(sound);
    for (auto pair = first; pair != last; ++pair) {
        if (const VoiceRecord* record = voices.Lookup(pair->second)) {
            DestroyVoice(pair->second, *record);
        }
    }
    voicesBySound.erase(first, last);
    return true;
}

bool AudioManager::UnloadAudio(AudioHandle& sound) {
    SoundRecord* record = Running() ? sounds.Lookup(sound) : nullptr;
    if (record == nullptr) {
        sound = AudioHandle();
        return false;
    }
    // Takes back one LoadAudio. After two loads, the first unload leaves the voices playing and
    // the second stops them. Stopping must come before the record is removed, because StopAudio
    // refuses a sound it cannot look up.
    if (--record->referenceCount == 0) {
        StopAudio(sound);
        sounds.Remove(sound);
    }
    sound = AudioHandle();
    return true;
}

bool AudioManager::IsVoiceValid(VoiceHandle voice) {
    return Running() && voices.Lookup(voice) != nullptr;
}

bool AudioManager::IsVoicePlaying(VoiceHandle voice) {
    const VoiceRecord* record = Running() ? voices.Lookup(voice) : nullptr;
    return record != nullptr && !record->paused;
}

bool AudioManager::PauseVoice(VoiceHandle voice, bool pause) {
    VoiceRecord* record = Running() ? voices.Lookup(voice) : nullptr;
    if (record == nullptr) {
        return false;
    }
    MixerLock lock(device);
    if (pause ? !mixer->Stop(record->voice) : !mixer->Start(record->voice)) {
        Platform::DebugOutput(pause ? "!!! AudioManager::PauseVoice - failed to stop voice (0x%X) !!!\n"
                                    : "!!! AudioManager::PauseVoice - failed to start voice (0x%X) !!!\n",
                              kResultUnexpected);
        return false;
    }
    // Changed only after the mixer agreed, so a refused call leaves the flag as it was. Update
    // keeps a paused voice for as long as it has buffers queued.
    record->paused = pause;
    return true;
}

bool AudioManager::StopVoice(VoiceHandle& voice) {
    const VoiceRecord* record = Running() ? voices.Lookup(voice) : nullptr;
    if (record == nullptr) {
        return false;
    }
    MixerLock lock(device);
    if (!mixer->Stop(record->voice)) {
        Platform::DebugOutput("!!! AudioManager::StopVoice - failed to stop voice (0x%X) !!!\n",
                              kResultUnexpected);
        return false;
    }
    // A sound may have several voices, so only the link to this one is erased. The break right
    // after matters, as `pair` is no longer valid.
    const auto [first, last] = voicesBySound.equal_range(record->sound);
    for (auto pair = first; pair != last; ++pair) {
        if (pair->second == voice) {
            voicesBySound.erase(pair);
            break;
        }
    }
    DestroyVoice(voice, *record);
    voice = VoiceHandle();
    return true;
}

int AudioManager::GetVoiceVolume(VoiceHandle voice) {
    const VoiceRecord* record = Running() ? voices.Lookup(voice) : nullptr;
    if (record == nullptr) {
        return 0;
    }
    MixerLock lock(device);
    return PercentFromVolume(mixer->GetVoiceVolume(record->voice));
}

bool AudioManager::SetVoiceVolume(VoiceHandle voice, int volume) {
    const VoiceRecord* record = Running() ? voices.Lookup(voice) : nullptr;
    if (record == nullptr) {
        return false;
    }
    MixerLock lock(device);
    return mixer->SetVoiceVolume(record->voice, VolumeFromPercent(volume));
}

int AudioManager::GetAudioVolume(AudioHandle sound) {
    const SoundRecord* record = Running() ? sounds.Lookup(sound) : nullptr;
    return record != nullptr ? PercentFromVolume(record->volume) : 0;
}

bool AudioManager::SetAudioVolume(AudioHandle sound, int volume) {
    SoundRecord* record = Running() ? sounds.Lookup(sound) : nullptr;
    if (record == nullptr) {
        return false;
    }
    // Kept in the record for later PlayAudio calls, then given to the voices that already exist,
    // replacing any volume SetVoiceVolume gave them singly.
    record->volume = VolumeFromPercent(volume);
    bool allAccepted = true;
    MixerLock lock(device);
    const auto [first, last] = voicesBySound.equal_range(sound);
    for (auto pair = first; pair != last; ++pair) {
        if (const VoiceRecord* voice = voices.Lookup(pair->second)) {
            // The mixer call stands before the &&, so one refusal does not keep the remaining
            // voices from getting the volume.
            allAccepted = mixer->SetVoiceVolume(voice->voice, record->volume) && allAccepted;
        }
    }
    return allAccepted;
}

bool AudioManager::Render(float* destination, size_t frames) {
    // Manual output has no device and so no callback competing for the mixer, which is why no lock
    // is taken below.
    if (!Running() || output != Output::Manual) {
        return false;
    }
    // A device's callback plays what the decoder thread has ready; offline rendering instead
    // waits for it, piece by piece, so the result never depends on how fast the thread ran.
    for (size_t done = 0; done < frames;) {
        // A request for 2500 frames is mixed as 1024, 1024 and 452.
        const size_t piece = std::min(kRenderPieceFrames, frames - done);
        // Asks which streams the piece draws on and for how many frames, then waits until each one
        // has them, has finished or is starved. The last two let the wait end when a stream cannot
        // supply the full amount.
        mixer->StreamDemands(piece, demands);
        streamer->WaitUntil([&] {
            return std::all_of(demands.begin(), demands.end(), [](const Mixer::StreamDemand& demand) {
                return demand.stream->Readable() >= demand.frames || demand.stream->Finished() ||
                       demand.stream->Starved();
            });
        });
        mixer->Mix(destination + done * Mixer::kChannels, piece);
        done += piece;
    }
    return true;
}

int AudioManager::GetSampleRate() const {
    // 0 before Initialize and after Terminate, when there is no mixer.
    return mixer ? mixer->SampleRate() : 0;
}

}  // namespace KRN::KRN_IMPLEMENTATION
