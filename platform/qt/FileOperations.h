#pragma once

// Inside the layer, and for its tests: the system calls a save is made of.

#include <cstddef>
#include <sys/types.h>

// The file operations a save goes through, replaceable so that tests can make any one of them fail.
struct FileOperations {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
FileOperations& SaveFileOperations();
const FileOperations& SystemFileOperations();
