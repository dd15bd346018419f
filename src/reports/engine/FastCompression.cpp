#include "FastCompression.h"

#include <zlib.h>

namespace {
thread_local int t_alive = 0;
// zlib's own memory level for deflateInit(); its header keeps the constant to itself.
constexpr int DefaultMemoryLevel = 8;
} // namespace

FastCompression::FastCompression()
{
    ++t_alive;
}

FastCompression::~FastCompression()
{
    --t_alive;
}

bool FastCompression::active()
{
    return t_alive > 0;
}

// zlib's deflateInit() is a macro for this function. Defined in the program, it is the one the libraries of the
// process call (Qt's PDF engine among them), as the program's own symbols come first. Outside a FastCompression
// it starts the stream exactly as zlib's own does.
extern "C" int deflateInit_(z_streamp stream, int level, const char *version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION && FastCompression::active())
        level = Z_BEST_SPEED;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, DefaultMemoryLevel, Z_DEFAULT_STRATEGY, version,
                         streamSize);
}
