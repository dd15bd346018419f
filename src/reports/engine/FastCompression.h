#pragma once

// While one lives, a zlib stream that a library starts on this thread at zlib's default level is started at
// zlib's fastest level instead. Qt's PDF engine compresses every page at the default level, a quarter to a third
// of a long export's time; the fastest level writes the same page contents, in a file about a tenth larger.
class FastCompression
{
public:
    FastCompression();
    ~FastCompression();
    FastCompression(const FastCompression &) = delete;
    FastCompression &operator=(const FastCompression &) = delete;

    static bool active();
};
