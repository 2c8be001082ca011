#pragma once

#include <cstdint>

// Results of every export: 0 is success, a positive value is a size, an
// index or the old-format mark 1, a negative value is one of these.
enum ZolErrorCode : int32_t {
    ZOL_OK = 0,
    ZOL_NOT_OPEN = -1,           // no pair is open (or the read-side pair is not)
    ZOL_BAD_MAGIC = -2,          // the file does not carry "IamZOL"
    ZOL_BAD_VERSION = -3,        // version is not 4 (old files: version byte not 0)
    ZOL_ALREADY_OPEN = -4,       // a pair is open already
    ZOL_CANNOT_CREATE = -5,      // an output file cannot be created
    ZOL_SEEK_FAILED = -6,        // positioning in a file failed
    ZOL_SHORT_READ = -7,         // a read returned less than asked
    ZOL_SHORT_WRITE = -8,        // a write wrote less than asked
    ZOL_FLUSH_FAILED = -9,       // flushing a file failed
    ZOL_CANNOT_OPEN = -10,       // an input file cannot be opened
    ZOL_RESIZE_FAILED = -11,     // a file's length cannot be changed
    ZOL_COMPRESSION = -12,       // the compressed stream is corrupt or the engine failed
    ZOL_BAD_FILE = -13,          // a count, size or offset in a file is impossible
    ZOL_PATH_TOO_LONG = -14,     // a path does not fit the 127 characters a pair remembers
    ZOL_NO_MEMORY = -21,         // memory or the data file's buffer cannot be obtained
    ZOL_APPDATA_SUM = -31,       // AppDataSum does not match
    ZOL_CHANNEL_SUM = -32,       // ChannelSum does not match
    ZOL_DATA_SUM = -33,          // DataSum does not match
    ZOL_MASTER_SUM = -34,        // MasterSum does not match
    ZOL_NO_SUCH_KEY = -41,       // no application-data record with this key
    ZOL_TOO_MANY_RECORDS = -42,  // 20 application-data records exist already
    ZOL_KEY_EXISTS = -43,        // a record with this key exists already
    ZOL_BAD_RECORD_SIZE = -44,   // an application-data record needs at least one byte
    ZOL_TOO_MANY_CHANNELS = -51, // 26 channels exist already
    ZOL_NAME_USED = -52,         // the channel name is used already
    ZOL_BAD_CHANNEL = -53,       // channel index outside 0..NumChannels-1
    ZOL_WRONG_KIND = -54,        // samples of an interval channel or intervals of a sample channel
    ZOL_BAD_NAME = -55,          // invalid channel name
    ZOL_ALGORITHM_MISFIT = -56,  // scoring: algorithm, source type and epoch do not fit
    ZOL_BAD_EPOCH = -57,         // a sample channel needs EpochSeconds of at least 1
    ZOL_SAMPLE_RANGE = -61,      // sample range outside the channel
    ZOL_INTERVAL_RANGE = -62,    // interval range outside the channel or count outside 0..640
};
