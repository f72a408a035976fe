// The five exported functions of libQuorvel.so (C linkage, ordinals 1 to 5
// in the table "DosModuleOrdinals"). Every argument is a 32-bit value of
// which the library uses the low byte; buffers are caller-owned.
#pragma once

#include <cstdint>

extern "C" {
// 0 when the router is open with semaphore and 64 KB buffer, else -1.
using OpenDriverFunction = std::int32_t();
// 1 when the semaphore, the router handle and the buffer were released, else 0.
using CloseDriverFunction = std::int32_t();
// Writes the 28-byte INQUIRY text and a zero byte into name (at least 29
// bytes), or an error text; returns the status 0 to 3.
using GetDeviceNameFunction = std::int32_t(std::uint32_t adapter, std::uint32_t target,
                                           std::uint32_t lun, char* name);
// Writes the 16-byte adapter identifier and a zero byte into name (at least
// 17 bytes), or "#F1" / "#F2"; returns the status 0 to 2.
using GetAdapterNameFunction = std::int32_t(std::uint32_t adapter, char* name);
// Sets *type to the device type byte, or to 0 on failure; returns 0 to 2.
using GetDeviceTypeFunction = std::int32_t(std::uint32_t adapter, std::uint32_t target,
                                           std::uint32_t lun, std::uint32_t* type);
}
