#include "platform/PlayableMidi.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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
    case 0x2F:
        return 0; // end of track
    case 0x51:
        return 3; // tempo
    case 0x54:
        return 5; // SMPTE offset
    case 0x58:
        return 4; // time signature
    case 0x59:
        return 2; // key signature
    default:
        return -1;
    }
}

// What the timing of a tune needs from its events: where the channel events fall and where
// the tempo changes, in ticks.
struct Timing {
    std::vector<std::uint64_t> eventTicks;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempoChanges; // tick, microseconds
    bool tooManyEvents = false;
};

// Checks one track's events; gives the tick of its end, or nothing when it is broken.
std::optional<std::uint64_t> trackLength(std::string_view body, Timing& timing)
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
            if (*type == 0x51) {
                const std::uint32_t micros = (std::uint32_t(std::uint8_t(data[0])) << 16) |
                                             (std::uint32_t(std::uint8_t(data[1])) << 8) |
                                             std::uint8_t(data[2]);
                if (micros == 0)
                    return std::nullopt; // a tempo of zero makes every tick last no time
                timing.tempoChanges.emplace_back(tick, micros);
            }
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
            if (timing.eventTicks.size() >= kMaxTuneEvents) {
                timing.tooManyEvents = true;
                return std::nullopt;
            }
            timing.eventTicks.push_back(tick);
        }
    }
}

// Whether the tune, played as the synthesiser plays it (tempo changes in any track hold for
// all, 500,000 microseconds a beat until the first), lasts long enough and is never too dense.
bool timingIsAChildsSong(Timing& timing, std::uint64_t lengthTicks, unsigned division)
{
    std::sort(timing.tempoChanges.begin(), timing.tempoChanges.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(timing.eventTicks.begin(), timing.eventTicks.end());
    // Ticks to microseconds, walking the tempo changes along.
    std::size_t change = 0;
    std::uint64_t fromTick = 0;
    double fromMicros = 0;
    double micros = 500'000;
    const auto timeOf = [&](std::uint64_t tick) {
        while (change < timing.tempoChanges.size() && timing.tempoChanges[change].first <= tick) {
            fromMicros += double(timing.tempoChanges[change].first - fromTick) * micros / division;
            fromTick = timing.tempoChanges[change].first;
            micros = timing.tempoChanges[change].second;
            ++change;
        }
        return fromMicros + double(tick - fromTick) * micros / division;
    };
    std::vector<double> times;
    times.reserve(timing.eventTicks.size());
    for (const std::uint64_t tick : timing.eventTicks)
        times.push_back(timeOf(tick));
    if (timeOf(lengthTicks) < double(kMinTuneMicros))
        return false;
    // The busiest second: a window sliding over the events in time order.
    std::size_t first = 0;
    for (std::size_t last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] >= 1'000'000)
            ++first;
        if (last - first + 1 > kMaxEventsPerSecond)
            return false;
    }
    return true;
}

} // namespace

bool isPlayableMidi(std::string_view bytes)
{
    Reader in(bytes);
    const auto id = in.take(4);
    const auto headerLength = in.bigEndian(4);
    const auto format = in.bigEndian(2);
    const auto tracks = in.bigEndian(2);
    const auto division = in.bigEndian(2);
    if (id != "MThd" || !headerLength || *headerLength != 6 || !format || *format > 2 || !tracks ||
        *tracks == 0 || *tracks > kMaxTracks || !division || *division == 0 ||
        (*division & 0x8000u) != 0)
        return false; // time codes in place of beats are not supported by the synthesiser

    std::uint64_t length = 0;
    Timing timing;
    for (unsigned t = 0; t < *tracks; ++t) {
        const auto chunk = in.take(4);
        const auto chunkLength = in.bigEndian(4);
        if (chunk != "MTrk" || !chunkLength || *chunkLength > in.left())
            return false;
        const auto end = trackLength(in.take(*chunkLength), timing);
        if (!end)
            return false;
        length = std::max(length, *end);
    }
    return length > 0 && timingIsAChildsSong(timing, length, *division);
}
