#include "platform/system/SdlMidiPlayer.h"

#include "platform/system/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// The synthesiser keeps at most this many tracks of a tune.
constexpr unsigned kMaxTracks = 128;

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t left() const { return m_bytes.size() - m_pos; }
    bool skip(std::size_t n)
    {
        if (n > left())
            return false;
        m_pos += n;
        return true;
    }
    std::optional<std::uint8_t> byte()
    {
        if (left() == 0)
            return std::nullopt;
        return static_cast<std::uint8_t>(m_bytes[m_pos++]);
    }
    std::optional<std::uint32_t> bigEndian(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const auto b = byte();
            if (!b)
                return std::nullopt;
            value = (value << 8) | *b;
        }
        return value;
    }
    // A variable-length number: at most four bytes of seven bits.
    std::optional<std::uint32_t> varLength()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = byte();
            if (!b)
                return std::nullopt;
            value = (value << 7) | (*b & 0x7Fu);
            if ((*b & 0x80u) == 0)
                return value;
        }
        return std::nullopt;
    }
    std::string_view take(std::size_t n)
    {
        const auto part = m_bytes.substr(m_pos, n);
        m_pos += part.size();
        return part;
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// The length a meta event must have, or -1 when any length will do.
int metaLength(std::uint8_t type)
{
    switch (type) {
    case 0x2F: return 0; // end of track
    case 0x51: return 3; // tempo
    case 0x54: return 5; // SMPTE offset
    case 0x58: return 4; // time signature
    case 0x59: return 2; // key signature
    default: return -1;
    }
}

// Checks one track's events; gives the tick of its end, or nothing when it is broken.
std::optional<std::uint64_t> trackLength(std::string_view body)
{
    Reader in(body);
    std::uint64_t tick = 0;
    std::uint8_t running = 0; // the last channel status, 0 when there is none to repeat
    while (true) {
        const auto delta = in.varLength();
        const auto first = in.byte();
        if (!delta || !first)
            return std::nullopt; // the track ends without its end-of-track event
        tick += *delta;
        std::uint8_t status = *first;
        int dataLeft = 0;
        if (status < 0x80) {
            if (running == 0)
                return std::nullopt;
            status = running;
            dataLeft = 1; // the byte just read was the first data byte
        }
        if (status == 0xFF) {
            running = 0;
            const auto type = in.byte();
            const auto length = in.varLength();
            if (!type || !length || *length > in.left())
                return std::nullopt;
            const int wanted = metaLength(*type);
            if (wanted >= 0 && *length != static_cast<std::uint32_t>(wanted))
                return std::nullopt;
            const std::string_view data = in.take(*length);
            if (*type == 0x51 && data == std::string_view("\0\0\0", 3))
                return std::nullopt; // a tempo of zero makes every tick last no time
            if (*type == 0x2F)
                return tick;
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;
            const auto length = in.varLength();
            if (!length || !in.skip(*length))
                return std::nullopt;
        } else if (status >= 0xF0) {
            return std::nullopt; // not an event a file may hold
        } else {
            running = status;
            const int kind = status & 0xF0;
            const int size = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            for (int i = dataLeft; i < size; ++i) {
                const auto data = in.byte();
                if (!data || *data >= 0x80)
                    return std::nullopt;
            }
        }
    }
}

// The whole file, or nothing when it cannot be read or is too big to be a tune.
std::optional<std::string> readTune(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char block[64 * 1024];
    while (in) {
        in.read(block, sizeof block);
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxTuneFileBytes)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace

bool IsPlayableMidi(std::string_view bytes)
{
    Reader in(bytes);
    const auto id = in.take(4);
    const auto headerLength = in.bigEndian(4);
    const auto format = in.bigEndian(2);
    const auto tracks = in.bigEndian(2);
    const auto division = in.bigEndian(2);
    if (id != "MThd" || !headerLength || *headerLength != 6 || !format || *format > 2 || !tracks ||
        *tracks == 0 || *tracks > kMaxTracks || !division || *division == 0 || (*division & 0x8000u) != 0)
        return false; // time codes in place of beats are not supported by the synthesiser

    std::uint64_t length = 0;
    for (unsigned t = 0; t < *tracks; ++t) {
        const auto chunk = in.take(4);
        const auto chunkLength = in.bigEndian(4);
        if (chunk != "MTrk" || !chunkLength || *chunkLength > in.left())
            return false;
        const auto end = trackLength(in.take(*chunkLength));
        if (!end)
            return false;
        length = std::max(length, *end);
    }
    return length > 0;
}

SdlMidiPlayer::~SdlMidiPlayer() { unload(); }

void SdlMidiPlayer::setFile(const std::string& path) { m_file = path; }

int SdlMidiPlayer::state()
{
    if (!m_audio.available() || !m_music)
        return kStopped;
    return Mix_PlayingMusic() != 0 ? kPlaying : kStopped;
}

void SdlMidiPlayer::unload()
{
    if (m_music)
        Mix_HaltMusic();
    m_music.reset();
    m_tuneBytes.clear();
    m_loadedFile.clear();
}

void SdlMidiPlayer::play()
{
    if (!m_audio.available())
        return;
    if (!m_music || m_loadedFile != m_file) {
        // Free the old tune first: the synthesiser of each loaded tune holds a whole soundfont.
        unload();
        if (m_file.empty())
            return;
        // Read once and hand the checked bytes over, so the file cannot change in between.
        auto bytes = readTune(m_file);
        if (!bytes || !IsPlayableMidi(*bytes) || bytes->size() > INT_MAX)
            return;
        m_tuneBytes = std::move(*bytes);
        SDL_RWops* source = SDL_RWFromConstMem(m_tuneBytes.data(), static_cast<int>(m_tuneBytes.size()));
        if (source == nullptr) {
            m_tuneBytes.clear();
            return;
        }
        m_music.reset(Mix_LoadMUSType_RW(source, MUS_MID, 1));
        if (!m_music) {
            m_tuneBytes.clear();
            return;
        }
        m_loadedFile = m_file;
    }
    // Loop for ever: the music plays on until it is switched off.
    Mix_PlayMusic(m_music.get(), -1);
}

void SdlMidiPlayer::stop()
{
    if (m_audio.available())
        Mix_HaltMusic();
}

void SdlMidiPlayer::setVolume(int percent)
{
    if (m_audio.available())
        Mix_VolumeMusic(std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100);
}
