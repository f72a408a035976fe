// Named resources of the program: blocks of named byte strings that modules
// hand to the class library at start-up, found again by name.
//
// A block is a run of entries, each a 32-bit little-endian data size, the
// name as a length-prefixed text (one length byte, then the characters) and
// the data; an entry whose size is 0 ends the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spcc {

// Copies every entry of the block into the list of named resources; a name
// registered again replaces the earlier data. Returns the number of entries.
std::size_t RegisterResourceBlock(const std::uint8_t* block);

// The data of a named resource, the name compared without regard to letter
// case; null when no resource has that name. The data lives as long as the
// process.
const std::vector<std::uint8_t>* FindNamedResource(const std::string& name);

// Appends one entry to a block under construction (the end marker is
// appended by EndResourceBlock).
void AppendResourceEntry(std::vector<std::uint8_t>& block, const std::string& name,
                         const std::vector<std::uint8_t>& data);
void EndResourceBlock(std::vector<std::uint8_t>& block);

}  // namespace spcc
