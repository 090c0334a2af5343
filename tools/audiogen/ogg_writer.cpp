/*
 * Turns a mono float buffer into a complete Ogg Vorbis file in one pass. Samples go into the
 * encoder in small chunks, come back as analysed blocks and become packets, which the stream state
 * gathers into pages for the disk. The three header packets go first, and the loop runs until the
 * page carrying the end-of-stream mark has been handled.
 */
#include "ogg_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace audiogen {

namespace {
constexpr int kSerial = 0x50430001;  // any fixed number: the output stays byte-for-byte the same
constexpr int kChunk = 1024;
}  // namespace

std::string writeOgg(const std::string& path, const Buffer& b, float quality) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return path + ": cannot be written";

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        vorbis_info_clear(&info);
        return path + ": the encoder refused the settings";
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "patrolcity-audiogen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    bool ok = true;
    // A failed write latches ok to false and skips the later writes, but encoding still runs to
    // its end so that the libvorbis and libogg cleanup is reached.
    const auto writePage = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file.get()) ==
                       static_cast<size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file.get()) ==
                       static_cast<size_t>(page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing pushes the headers out even when their page isn't full, because Vorbis needs the
    // audio packets to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    std::size_t at = 0;
    bool eos = false;
    while (!eos) {
        // 2500 samples go in as 1024, 1024 and 452; the next count is 0, which tells the encoder
        // that the input has ended. An empty buffer takes that path at once.
        const std::size_t n = std::min<std::size_t>(kChunk, b.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) in[0][i] = std::clamp(b[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page) != 0) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok ? std::string{} : path + ": cannot be written";
}

}  // namespace audiogen
