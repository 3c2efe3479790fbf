// The exceptions of the archive components.
#pragma once

#include "platform/error.h"

namespace zorvik {

struct EArchiver : Error {
    using Error::Error;
};

struct EArchiverUncompress : EArchiver {
    using EArchiver::EArchiver;
};

struct EArchiverBadCRC : EArchiver {
    using EArchiver::EArchiver;
};

struct EArchiverBadKey : EArchiver {
    using EArchiver::EArchiver;
};

struct EArchiverCompress : EArchiver {
    using EArchiver::EArchiver;
};

/// The archive is cut short, or its lengths, offsets and counts contradict each other.
struct EArchiverDamaged : EArchiver {
    EArchiverDamaged() : EArchiver("压缩文件不完整或已损坏，无法读取。") {}
};

/// A file or a segment would pass what the format's 32-bit sizes and offsets can hold.
struct EArchiverTooLarge : EArchiver {
    EArchiverTooLarge() : EArchiver("数据量超过了压缩文件 2 GB 的上限。") {}
};

} // namespace zorvik
