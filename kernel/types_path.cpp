// 'PATH_NAME of a region as a STRING value.
#include <cstring>

#include "engine/tarn.h"

// Copies a region's path, without a terminator, into transient pool memory and sets any given
// range to 1 to n; a null region or path gives length 0.
char* TarnStringVar::getPathName(int, TarnConstraints* range, Tarn__s6* region) {
    const char* path = region ? region->path() : "";
    if (!path) path = "";
    int n = static_cast<int>(std::strlen(path));
    char* bytes = TarnMemPool::getTransientMemory(n);
    std::memcpy(bytes, path, static_cast<std::size_t>(n));
    if (range) range->setConstraints(1, n, Tarn::to);
    return bytes;
}
