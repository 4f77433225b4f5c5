#pragma once
// Start-up and exit of the network layer.
namespace Dunmarrow {
namespace Net {

// Fills the checksum table and reads the key-block key setting (before any unit exists).
void initializeNetwork();
void uninitializeNetwork();

}  // namespace Net
}  // namespace Dunmarrow
