// Replays the seed corpus and its variations through the readers of the
// stand-alone statistics libraries: online-parameter replies, log files
// read back, the probe library's Base64, and interface lists made of the
// bytes. Nothing may crash or read out of bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/Console.h"
#include "platform/foundation/Device.h"
#include "statistics/probe/ProbeDeviceFacts.h"
#include "tests/fuzz/Readers.h"
#include "tests/fuzz/ReplayCorpus.h"

namespace quv::test {
namespace {

// Interfaces named by pieces of the bytes, with hardware addresses of any
// length cut from them, listed as the probe library lists them.
void listInterfacesOf(const std::string& bytes) {
    std::vector<platform::InterfaceAddress> interfaces;
    for (size_t at = 0; at < bytes.size() && interfaces.size() < 80; at += 7) {
        const std::string name = bytes.substr(at, 1 + static_cast<unsigned char>(bytes[at]) % 24);
        const bool link = static_cast<unsigned char>(bytes[at]) & 1;
        platform::InterfaceAddress address{.name = name, .up = (at / 7) % 3 != 0};
        if (link) {
            address.family = platform::InterfaceAddress::Family::Link;
            address.linkAddress = bytes.substr(at, static_cast<unsigned char>(bytes[at]) % 9);
        } else {
            address.family = platform::InterfaceAddress::Family::IPv4;
            address.ipv4 = static_cast<uint32_t>(std::hash<std::string>{}(name));
        }
        interfaces.push_back(address);
    }
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
        platform::DeviceFacts{.systemVersion = "9.3.5", .model = "iPhone", .interfaceAddresses = interfaces}));
    ProbeInterfaceTable table;
    table.listInterfaceAddresses();
    table.listHardwareAddresses();
    if (auto chosen = table.chosenHardwareAddress(); chosen && !chosen->empty()) {
        EXPECT_EQ(chosen->size(), 17u) << *chosen;
    }
}

TEST(ReaderReplay, StatisticsLibraryReadersNeverCrash) {
    platform::console::Capture quiet;
    const std::vector<std::string> corpus = seedCorpus();
    Mutator mutator(20261218);
    auto replayOne = [](const std::string& bytes) {
        platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
            platform::DeviceFacts{.systemVersion = "9.3.5", .model = "iPhone"}));
        EXPECT_EQ(readStatisticsLibraryTexts(bytes), "");
        listInterfacesOf(bytes);
    };
    for (const std::string& seed : corpus) {
        replayOne(seed);
        const size_t variations = std::clamp<size_t>(100000 / (seed.size() + 1), 2, 150);
        for (size_t i = 0; i < variations; ++i) replayOne(mutator.mutate(seed, corpus));
    }
    for (const std::string& shape :
         {std::string(4, '='), std::string(7, '='), std::string("A===") + std::string(1, '\0'),
          std::string("{\"LoginUserKey\":{\"a\":[1,2]},\"uploadList\":\"../x\"}"), std::string(100000, '{')}) {
        replayOne(shape);
    }
}

}  // namespace
}  // namespace quv::test
