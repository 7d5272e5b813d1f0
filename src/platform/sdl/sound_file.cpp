/*
 * Loads a sound either as samples ready for the mixer or as Ogg bytes to be decoded while playing.
 * load_sound_file reads the file into memory, tells Ogg from other data by its first four bytes,
 * then returns the bytes for streaming or decodes them to Pcm and converts that to the mixer's
 * rate. open_ogg_stream turns such bytes into a SoundStream. Both Ogg paths use OggStream, which
 * feeds libvorbisfile through callbacks over a shared string.
 */
#include "sound_file.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/safe_file.hpp"

namespace qv {
namespace {

// 16 MiB, which also keeps a file's size well within the int that SDL's memory reader takes.
constexpr std::size_t sound_file_cap = 16u << 20;

// libvorbisfile reads a file's bytes from memory.
struct Reader {
    std::shared_ptr<const std::string> bytes;
    std::size_t at = 0;
};

std::size_t read_bytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    if (size == 0) return 0;
    // Only whole items are copied: with 18 bytes left and items of 4, 16 bytes are copied and 4
    // returned. seek_bytes keeps the position within the data, so the subtraction cannot wrap.
    std::size_t n = std::min(size * count, r->bytes->size() - r->at) / size * size;
    std::memcpy(into, r->bytes->data() + r->at, n);
    r->at += n;
    return n / size;
}

int seek_bytes(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(r->bytes->size());
    ogg_int64_t to = whence == SEEK_SET   ? offset
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at) + offset
                                          : size + offset;
    // The very end is a valid position, which libvorbisfile seeks to when it measures the stream.
    if (to < 0 || to > size) return -1;
    r->at = static_cast<std::size_t>(to);
    return 0;
}

long tell_bytes(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }

// There is no close callback, because the shared string frees itself.
constexpr ov_callbacks from_memory{read_bytes, seek_bytes, nullptr, tell_bytes};

// An Ogg Vorbis file being decoded from memory, as 16-bit samples in the machine's byte order.
class OggStream : public SoundStream {
public:
    explicit OggStream(std::shared_ptr<const std::string> bytes) : reader_{std::move(bytes)} {
        // The library keeps the address of reader_, so the object must stay where it is; hence no
        // copying.
        open_ = ov_open_callbacks(&reader_, &file_, nullptr, 0, from_memory) == 0;
        if (open_) {
            const vorbis_info* info = ov_info(&file_, -1);
            rate_ = static_cast<int>(info->rate);
            channels_ = info->channels;
        }
    }
    ~OggStream() override {
        // A failed open has already been cleaned up by libvorbisfile.
        if (open_) ov_clear(&file_);
    }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    bool open() const { return open_; }
    int rate() const { return rate_; }
    int channels() const override { return channels_; }
    // A damaged stream ends where it is damaged.
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels_);
        auto* into = reinterpret_cast<char*>(out);
        std::size_t bytes = 0, wanted = frames * frame_bytes;
        int section = 0;
        // ov_read may return far less than asked, so it is called until the request is filled or
        // the stream stops.
        while (bytes < wanted) {
            long n = ov_read(&file_, into + bytes, static_cast<int>(std::min<std::size_t>(wanted - bytes, 1u << 16)),
                             SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            // Zero is the end of the stream and a negative value an error; frames decoded before
            // either are still returned.
            if (n <= 0) {
                damaged_ = n < 0;
                break;
            }
            bytes += static_cast<std::size_t>(n);
        }
        return bytes / frame_bytes;
    }
    bool rewind() override { return ov_pcm_seek(&file_, 0) == 0; }
    bool damaged() const { return damaged_; }

private:
    Reader reader_;
    OggVorbis_File file_{};
    bool open_ = false;
    bool damaged_ = false;
    int rate_ = 0;
    int channels_ = 0;
};

// The PCM as it came from the decoder, before it is brought to the mixer's rate.
struct Pcm {
    SDL_AudioSpec layout{};  // its rate, channels and sample format
    std::string bytes;
};

bool decode_ogg(OggStream& ogg, Pcm& pcm, std::string& why) {
    pcm.layout.freq = ogg.rate();
    pcm.layout.channels = static_cast<Uint8>(ogg.channels());
    pcm.layout.format = AUDIO_S16SYS;
    std::int16_t block[4096];
    // Whole frames per block: 2048 for stereo. The max avoids dividing by zero.
    const std::size_t frames = std::size(block) / static_cast<std::size_t>(std::max(ogg.channels(), 1));
    for (std::size_t n; (n = ogg.read(block, frames)) > 0;)
        pcm.bytes.append(reinterpret_cast<const char*>(block),
                         n * sizeof(std::int16_t) * static_cast<std::size_t>(ogg.channels()));
    // read ends the same way at damage as at the end, so the two are told apart here.
    if (ogg.damaged()) why = "the Ogg Vorbis stream is damaged";
    return !ogg.damaged();
}

bool decode_wav(const std::string& file, Pcm& pcm, std::string& why) {
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // The 1 makes SDL close the reader, on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &pcm.layout, &data, &length)) {
        why = SDL_GetError();
        return false;
    }
    pcm.bytes.assign(reinterpret_cast<const char*>(data), length);
    SDL_FreeWAV(data);
    return true;
}

// The decoded PCM at the mixer's rate in 16 bits, mono kept mono and the rest made stereo.
std::shared_ptr<const DecodedSound> convert(Pcm& pcm, int rate, std::string& why) {
    auto sound = std::make_shared<DecodedSound>();
    sound->channels = pcm.layout.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, pcm.layout.format, pcm.layout.channels, pcm.layout.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(sound->channels), rate) < 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // The length is taken before the resize below, which adds room rather than sound.
    cvt.len = static_cast<int>(pcm.bytes.size());
    // SDL converts in place and needs len_mult times the input: 1000 bytes with a len_mult of 2
    // need 2000. The pointer is taken afterwards, as resizing may move the bytes.
    pcm.bytes.resize(pcm.bytes.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    cvt.buf = reinterpret_cast<Uint8*>(pcm.bytes.data());
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // len_cvt is the converted length; when no conversion was needed the input length stands.
    std::size_t bytes = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    sound->samples.resize(bytes / sizeof(std::int16_t));
    std::memcpy(sound->samples.data(), pcm.bytes.data(), sound->samples.size() * sizeof(std::int16_t));
    return sound;
}

}  // namespace

LoadedSound load_sound_file(const std::string& path, int rate, bool stream, std::string& why) {
    FileContents file = read_file_capped(path, sound_file_cap);
    if (file.status != ReadStatus::ok) {
        why = file.status == ReadStatus::missing ? "no such file" : file.reason;
        return {};
    }
    auto bytes = std::make_shared<const std::string>(std::move(file.bytes));
    Pcm pcm;
    if (bytes->rfind("OggS", 0) == 0) {
        OggStream ogg(bytes);
        if (!ogg.open()) {
            why = "not an Ogg Vorbis file";
            return {};
        }
        // OggStream does not resample, so only a mono or stereo file already at the mixer's rate
        // is streamed. A 44100 Hz file for a 48000 Hz mixer is decoded whole instead.
        if (stream && ogg.rate() == rate && (ogg.channels() == 1 || ogg.channels() == 2)) return {nullptr, bytes};
        if (!decode_ogg(ogg, pcm, why)) return {};
    } else if (!decode_wav(*bytes, pcm, why)) {
        return {};
    }
    LoadedSound loaded;
    // On failure samples stays null and why holds SDL's reason.
    loaded.samples = convert(pcm, rate, why);
    return loaded;
}

std::unique_ptr<SoundStream> open_ogg_stream(std::shared_ptr<const std::string> ogg) {
    auto stream = std::make_unique<OggStream>(std::move(ogg));
    // Bytes that do not open as Ogg Vorbis give null.
    if (!stream->open()) return nullptr;
    return stream;
}

}  // namespace qv
