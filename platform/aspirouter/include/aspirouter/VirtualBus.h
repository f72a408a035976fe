// The virtual SCSI bus: a small text file that describes host adapters and
// the devices behind them. The router stand-in serves it, and the recorder
// stand-in finds its recorder in it.
//
// Format: one statement a line; "#" starts a comment; words are separated
// by blanks; a value may be written in double quotes to hold blanks.
//
//   adapter <number> id="<host adapter identifier, up to 16 characters>" [fail=<fault>]
//   device <adapter> <target> <lun> type=<peripheral type> vendor="<up to 8>"
//          product="<up to 16>" revision="<up to 4>" [disc="<directory>"] [fail=<fault>]
//
// Texts shorter than their field are padded with blanks. disc names the
// directory that holds the disc of a recorder (relative names are taken
// from the bus file's directory); a device with a disc is a recorder.
// Faults make a request fail in a given way, so that every status can be
// reached:
//   ioctl                the router's I/O control call fails
//   wait                 the completion is reported as failed (the wait on
//                        the completion semaphore is interrupted)
//   status:<n>           the request status byte is n instead of 1
//   adapter-status:<n>   the host adapter status is n instead of 0
//   target-status:<n>    the target status is n instead of 0
// Numbers are decimal, or hexadecimal with "0x".
//
// A declared device can be given the answer to a command, by its operation
// code (the first CDB byte), for commands it does not answer of its own:
//   answer <adapter> <target> <lun> opcode=<n> data=<hex bytes>
// The data (two hexadecimal digits a byte, possibly none) goes to the host
// for a data-in request, cut to the request's transfer length; the command
// completes with good status unless the device's fault says otherwise.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace aspirouter {

// The environment variable that names the bus file.
inline constexpr const char* kBusFileVariable = "TOLVANE_SCSI_BUS";

enum class FaultKind { None, IoctlFails, WaitFails, RequestStatus, HostAdapterStatus, TargetStatus };

struct Fault {
  FaultKind kind = FaultKind::None;
  std::uint8_t value = 0;
};

struct VirtualAdapter {
  std::uint8_t number = 0;
  std::string identifier;  // exactly 16 bytes
  Fault fault;
};

struct VirtualAnswer {
  std::uint8_t opcode = 0;
  std::vector<std::uint8_t> data;
};

struct VirtualDevice {
  std::uint8_t adapter = 0;
  std::uint8_t target = 0;
  std::uint8_t lun = 0;
  std::uint8_t type = 0;
  std::string vendor;         // exactly 8 bytes
  std::string product;        // exactly 16 bytes
  std::string revision;       // exactly 4 bytes
  std::string discDirectory;  // absolute; empty when the device is no recorder
  Fault fault;
  std::vector<VirtualAnswer> answers;  // by operation code, each at most once
};

struct VirtualBus {
  std::vector<VirtualAdapter> adapters;
  std::vector<VirtualDevice> devices;

  const VirtualAdapter* findAdapter(std::uint8_t number) const;
  const VirtualDevice* findDevice(std::uint8_t adapter, std::uint8_t target,
                                  std::uint8_t lun) const;
};

// A bus file that cannot be read or parsed; what() names the file, the line
// and the problem.
class BusFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the text of a bus file; relative disc directories are taken from
// baseDirectory. Throws BusFileError.
VirtualBus ParseVirtualBus(const std::string& text, const std::string& baseDirectory);
// Reads and parses a bus file. Throws BusFileError.
VirtualBus LoadVirtualBus(const std::string& path);

}  // namespace aspirouter
