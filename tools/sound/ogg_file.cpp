/*
 * Encodes one mono buffer to an Ogg Vorbis file in a single pass. Samples go through libvorbis's
 * analysis and bitrate stages to become packets, the Ogg stream gathers packets into pages, and
 * each finished page goes straight to the file. The header packets have to enter the stream before
 * any audio, and one end-of-input call has to follow the last samples.
 */
#include "ogg_file.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace snd {
namespace {

// The encoder's state, cleared in reverse order however the encoding ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysing = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// The page points into the stream's own buffers, so it has to be written out before the next call
// on that stream.
void put_page(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool write_ogg(const std::string& path, const Samples& samples, float quality) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sample_rate, quality) != 0) return false;
    vorbis_comment_add_tag(&e.comment, "ENCODER", "quorvex sound_builder");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0 || vorbis_block_init(&e.dsp, &e.block) != 0) return false;
    ogg_stream_init(&e.stream, 0x51564F52);  // any serial number: the file holds one stream
    e.analysing = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    // A decoder expects these three headers first and in this order.
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // Flushing closes the last header page even when it is not full, so the audio starts on a
    // fresh page, as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) put_page(out, page);

    auto encode_ready = [&] {
        ogg_packet packet;
        // A block comes out only once enough samples are buffered; the rest wait in `dsp` for the
        // next call.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) put_page(out, page);
            }
        }
    };
    // Fed in blocks, then told the stream has ended, which marks its last sample.
    constexpr std::size_t block = 4096;
    for (std::size_t at = 0; at < samples.size(); at += block) {
        // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
        const std::size_t n = std::min(block, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(std::clamp(samples[at + i], -1.0, 1.0));
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        encode_ready();
    }
    vorbis_analysis_wrote(&e.dsp, 0);
    encode_ready();
    while (ogg_stream_flush(&e.stream, &page) != 0) put_page(out, page);
    return static_cast<bool>(out);
}

}  // namespace snd
