// The way a scan goes on a D-Bus of its own: a private dbus-daemon with
// stand-ins for NetworkManager and iwd that answer as the real ones do, so
// the choice of the way and each reply are seen end to end.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/TempFolder.h"
#include "wlan/scanrequest/ScanRequester.h"

// Handed to posix_spawn so the bus daemon starts with this process's environment.
extern char** environ;

namespace nimbrela {
namespace {

namespace fs = std::filesystem;
using Outcome = ScanReply::Outcome;

// What the stand-in services say.
struct Answers {
    // GetDeviceByIpIface answers only for this name; when it is empty, every name gets
    // UnknownDevice.
    std::string nmInterface = "wlan0";  // the interface NetworkManager knows ("" = none)
    uint32_t nmDeviceType = 2;          // 2 = Wi-Fi
    bool nmManaged = true;
    // An empty name means RequestScan succeeds; otherwise it fails with this error name and
    // nmMessage.
    std::string nmError;  // RequestScan's error name ("" = accepted)
    std::string nmMessage;
    std::string iwdInterface = "wlan1";  // iwd's station
    std::string iwdError;
    // Counted on every call, failing ones included.
    int nmScans = 0;
    int iwdScans = 0;
};

// Reads the interface name and returns the one device path that StandIn registers for
// NetworkManager.
int nmGetDevice(sd_bus_message* m, void* data, sd_bus_error* error) {
    auto* a = static_cast<Answers*>(data);
    const char* name = nullptr;
    if (sd_bus_message_read(m, "s", &name) < 0) return -EINVAL;
    if (a->nmInterface.empty() || a->nmInterface != name)
        return sd_bus_error_set(error, "org.freedesktop.NetworkManager.UnknownDevice", "No device found");
    return sd_bus_reply_method_return(m, "o", "/org/freedesktop/NetworkManager/Devices/3");
}

// Read from Answers on each property get, so a change in the test shows in the next route.
int nmDeviceType(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* data, sd_bus_error*) {
    return sd_bus_message_append(reply, "u", static_cast<Answers*>(data)->nmDeviceType);
}

// The bool is passed as int, the type sd-bus expects for "b".
int nmManaged(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* data, sd_bus_error*) {
    return sd_bus_message_append(reply, "b", static_cast<int>(static_cast<Answers*>(data)->nmManaged));
}

// Counts the call before anything else, skips the options dictionary unread, then fails with the
// configured error or replies with nothing.
int nmRequestScan(sd_bus_message* m, void* data, sd_bus_error* error) {
    auto* a = static_cast<Answers*>(data);
    ++a->nmScans;
    if (sd_bus_message_skip(m, "a{sv}") < 0) return -EINVAL;
    if (!a->nmError.empty()) return sd_bus_error_set(error, a->nmError.c_str(), a->nmMessage.c_str());
    return sd_bus_reply_method_return(m, "");
}

int iwdName(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* data, sd_bus_error*) {
    return sd_bus_message_append(reply, "s", static_cast<Answers*>(data)->iwdInterface.c_str());
}

// Any configured error name comes with the same fixed message.
int iwdScan(sd_bus_message* m, void* data, sd_bus_error* error) {
    auto* a = static_cast<Answers*>(data);
    ++a->iwdScans;
    if (!a->iwdError.empty()) return sd_bus_error_set(error, a->iwdError.c_str(), "Operation already in progress");
    return sd_bus_reply_method_return(m, "");
}

// The object tables below are flagged unprivileged so that any client on this bus may call the
// methods.
const sd_bus_vtable kNmManager[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetDeviceByIpIface", "s", "o", nmGetDevice, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};
const sd_bus_vtable kNmDevice[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("DeviceType", "u", nmDeviceType, 0, 0),
    SD_BUS_PROPERTY("Managed", "b", nmManaged, 0, 0),
    SD_BUS_VTABLE_END,
};
const sd_bus_vtable kNmWireless[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("RequestScan", "a{sv}", "", nmRequestScan, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};
const sd_bus_vtable kIwdDevice[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Name", "s", iwdName, 0, 0),
    SD_BUS_VTABLE_END,
};
const sd_bus_vtable kIwdStation[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Scan", "", "", iwdScan, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

// Whether a client gets through to the bus at `address`: its socket file
// appears before the daemon listens on it.
bool busTakesClients(const std::string& address) {
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return false;
    sd_bus_set_address(bus, address.c_str());
    sd_bus_set_bus_client(bus, 1);
    const bool started = sd_bus_start(bus) >= 0;
    sd_bus_flush_close_unref(bus);
    return started;
}

// One service on the bus, answering on a thread of its own.
class StandIn {
public:
    // Connects as a bus client; if that fails, no objects, name or thread are set up and ready()
    // stays false.
    StandIn(const std::string& address, const char* name, Answers& answers, bool iwd) {
        sd_bus_new(&bus_);
        sd_bus_set_address(bus_, address.c_str());
        sd_bus_set_bus_client(bus_, 1);
        if (sd_bus_start(bus_) < 0) return;
        // iwd's device and station interfaces share one path, and the object manager at "/" lets
        // clients list them through the standard ObjectManager interface.
        if (iwd) {
            const char* path = "/net/connman/iwd/0/4";
            sd_bus_add_object_vtable(bus_, nullptr, path, "net.connman.iwd.Device", kIwdDevice, &answers);
            sd_bus_add_object_vtable(bus_, nullptr, path, "net.connman.iwd.Station", kIwdStation, &answers);
            sd_bus_add_object_manager(bus_, nullptr, "/");
        } else {
            sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager",
                                     kNmManager, &answers);
            // The same path nmGetDevice hands out, so the device's properties and RequestScan are
            // found there.
            const char* device = "/org/freedesktop/NetworkManager/Devices/3";
            sd_bus_add_object_vtable(bus_, nullptr, device, "org.freedesktop.NetworkManager.Device", kNmDevice,
                                     &answers);
            sd_bus_add_object_vtable(bus_, nullptr, device, "org.freedesktop.NetworkManager.Device.Wireless",
                                     kNmWireless, &answers);
        }
        // Ready only once the well-known service name is owned.
        ready_ = sd_bus_request_name(bus_, name, 0) >= 0;
        // Handles messages until told to stop; a wait of 20 ms (20,000 µs) bounds how long
        // stopping takes.
        thread_ = std::thread([this] {
            while (!stop_) {
                if (sd_bus_process(bus_, nullptr) > 0) continue;
                sd_bus_wait(bus_, 20 * 1000);
            }
        });
    }
    // The thread is joined before the connection is released, so it never touches a closed bus.
    ~StandIn() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        sd_bus_flush_close_unref(bus_);
    }
    bool ready() const { return ready_; }

private:
    sd_bus* bus_ = nullptr;
    std::atomic<bool> stop_{false};
    bool ready_ = false;
    std::thread thread_;
};

class ScanRouteOnABus : public ::testing::Test {
protected:
    // Writes a custom bus config with a socket in the temporary folder, EXTERNAL authentication
    // and a policy letting any client send, receive and own names.
    void SetUp() override {
        const fs::path socket = dir_ / "bus";
        std::ofstream(dir_ / "bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>custom</type><listen>unix:path="
            << socket.string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
               "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
        const std::string daemon = "/usr/bin/dbus-daemon";
        // The config is written first, so the skip leaves only the temporary folder behind.
        if (::access(daemon.c_str(), X_OK) != 0) GTEST_SKIP() << "dbus-daemon is not installed";
        const std::string config = "--config-file=" + (dir_ / "bus.conf").string();
        char* argv[] = {const_cast<char*>(daemon.c_str()), const_cast<char*>(config.c_str()),
                        const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon's stderr goes to /dev/null.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&daemon_, daemon.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);
        // Up to 200 waits of 10 ms (2 s) for the socket file, then up to 2 s more for the daemon
        // to take clients.
        for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(socket)) << "the bus did not start";
        address_ = "unix:path=" + socket.string();
        bool listening = busTakesClients(address_);
        for (int i = 0; i < 200 && !listening; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            listening = busTakesClients(address_);
        }
        ASSERT_TRUE(listening) << "the bus takes no clients";
    }
    void TearDown() override {
        networkManager_.reset();
        iwd_.reset();
        if (daemon_ > 0) {
            ::kill(daemon_, SIGTERM);
            ::waitpid(daemon_, nullptr, 0);
        }
    }

    void startNetworkManager() {
        networkManager_ = std::make_unique<StandIn>(address_, "org.freedesktop.NetworkManager", answers_, false);
        ASSERT_TRUE(networkManager_->ready());
    }
    void startIwd() {
        iwd_ = std::make_unique<StandIn>(address_, "net.connman.iwd", answers_, true);
        ASSERT_TRUE(iwd_->ready());
    }
    // A requester on this bus with a 2 s timeout; by default the helper path names no file.
    SystemScanRequester requester(const std::string& helper = "/nonexistent/nimbrela-scan-helper") {
        return SystemScanRequester({address_, helper, std::chrono::milliseconds(2000)});
    }

    TempFolder dir_;
    pid_t daemon_ = -1;
    std::string address_;
    Answers answers_;
    std::unique_ptr<StandIn> networkManager_;
    std::unique_ptr<StandIn> iwd_;
};

// wlan0 is NetworkManager's managed Wi-Fi device, wlan1 is iwd's station and wlan2 belongs to
// neither, so each route is chosen in that order.
TEST_F(ScanRouteOnABus, NetworkManagerFirstForTheDevicesItManagesThenIwdThenTheHelper) {
    startNetworkManager();
    startIwd();
    SystemScanRequester r = requester();
    const ScanRoute nm = r.route({3, "wlan0"});
    EXPECT_EQ(nm.path, ScanPath::NetworkManager);
    EXPECT_EQ(nm.where, "/org/freedesktop/NetworkManager/Devices/3");
    EXPECT_EQ(scanRouteText(nm), "NetworkManager (D-Bus RequestScan)");

    const ScanRoute iwd = r.route({4, "wlan1"});
    EXPECT_EQ(iwd.path, ScanPath::Iwd);
    EXPECT_EQ(iwd.where, "/net/connman/iwd/0/4");
    EXPECT_EQ(scanRouteText(iwd), "iwd (D-Bus Station.Scan)");

    const ScanRoute neither = r.route({5, "wlan2"});
    EXPECT_EQ(neither.path, ScanPath::Helper);

    // A device NetworkManager leaves alone, or one that is no Wi-Fi device, is not its.
    answers_.nmManaged = false;
    // An unmanaged device goes to the helper, even though NetworkManager knows its name.
    EXPECT_EQ(r.route({3, "wlan0"}).path, ScanPath::Helper);
    answers_.nmManaged = true;
    // Device type 1 is not Wi-Fi, so NetworkManager is not asked.
    answers_.nmDeviceType = 1;
    EXPECT_EQ(r.route({3, "wlan0"}).path, ScanPath::Helper);
}

TEST_F(ScanRouteOnABus, NetworkManagersAnswersReachTheReply) {
    startNetworkManager();
    SystemScanRequester r = requester();
    RoutedReply routed = r.request({3, "wlan0"});
    EXPECT_EQ(routed.path, ScanPath::NetworkManager);
    EXPECT_EQ(routed.reply.outcome, Outcome::Accepted);
    EXPECT_EQ(answers_.nmScans, 1);

    struct Case {
        const char* name;
        const char* message;
        Outcome outcome;
    };
    // One error name, NotAllowed, maps to two outcomes that are told apart by the message text;
    // PermissionDenied maps to NotAuthorized.
    const Case cases[] = {
        {"org.freedesktop.NetworkManager.Device.PermissionDenied", "Not authorized to perform this operation",
         Outcome::NotAuthorized},
        {"org.freedesktop.NetworkManager.Device.NotAllowed", "Scanning not allowed immediately following previous scan",
         Outcome::RateLimited},
        {"org.freedesktop.NetworkManager.Device.NotAllowed", "Scanning not allowed while unavailable",
         Outcome::Unavailable},
    };
    for (const Case& c : cases) {
        answers_.nmError = c.name;
        answers_.nmMessage = c.message;
        routed = r.request({3, "wlan0"});
        EXPECT_EQ(routed.reply.outcome, c.outcome) << c.message;
        EXPECT_EQ(routed.reply.text, c.message);
    }
    // The reply text for a NetworkManager refusal names polkit and carries NetworkManager's
    // message.
    EXPECT_EQ(scanReplyText(ScanPath::NetworkManager, {Outcome::NotAuthorized, 0, cases[0].message}),
              "NetworkManager が許可しませんでした (polkit): Not authorized to perform this operation");
}

TEST_F(ScanRouteOnABus, AUserNetworkManagerRefusesAsksTheHelperInstead) {
    // Only for root does the script below count as a helper able to scan.
    if (::geteuid() != 0) GTEST_SKIP() << "the stand-in helper counts as able to scan only for root";
    startNetworkManager();
    answers_.nmError = "org.freedesktop.NetworkManager.Device.PermissionDenied";
    answers_.nmMessage = "Not authorized";
    const fs::path helper = dir_ / "nimbrela-scan-helper";
    // A helper that always succeeds; owner_all makes it executable.
    std::ofstream(helper) << "#!/bin/sh\nexit 0\n";
    fs::permissions(helper, fs::perms::owner_all);
    SystemScanRequester r = requester(helper.string());
    // NetworkManager refuses, is asked once, and the request then goes to the helper, which
    // accepts.
    const RoutedReply routed = r.request({3, "wlan0"});
    EXPECT_EQ(answers_.nmScans, 1);
    EXPECT_EQ(routed.path, ScanPath::Helper);
    EXPECT_EQ(routed.reply.outcome, Outcome::Accepted);
}

TEST_F(ScanRouteOnABus, IwdsAnswersReachTheReply) {
    startIwd();
    SystemScanRequester r = requester();
    RoutedReply routed = r.request({4, "wlan1"});
    EXPECT_EQ(routed.path, ScanPath::Iwd);
    EXPECT_EQ(routed.reply.outcome, Outcome::Accepted);
    answers_.iwdError = "net.connman.iwd.Busy";
    // iwd's Busy error name becomes the Busy outcome, and both requests reach iwd.
    EXPECT_EQ(r.request({4, "wlan1"}).reply.outcome, Outcome::Busy);
    EXPECT_EQ(answers_.iwdScans, 2);
}

TEST_F(ScanRouteOnABus, WithoutEitherServiceTheHelperIsAskedAndAMissingOneIsSaid) {
    // No services on the bus and an empty helper path: the route is still the helper, and the
    // reply says it is missing.
    SystemScanRequester r = requester("");
    const ScanRoute way = r.route({3, "wlan0"});
    EXPECT_EQ(way.path, ScanPath::Helper);
    const RoutedReply routed = r.request({3, "wlan0"});
    EXPECT_EQ(routed.path, ScanPath::Helper);
    EXPECT_EQ(routed.reply.outcome, Outcome::Unavailable);
    EXPECT_EQ(scanReplyText(routed.path, routed.reply), "nimbrela-scan-helper が見つかりません");
}

TEST(ScanRouteWithoutABus, TheHelperIsAskedWhenThereIsNoBusAtAll) {
    // No daemon at this address: routing falls back to the helper rather than failing.
    SystemScanRequester r({"unix:path=/nonexistent/bus", "", std::chrono::milliseconds(500)});
    EXPECT_EQ(r.route({3, "wlan0"}).path, ScanPath::Helper);
}

}  // namespace
}  // namespace nimbrela
