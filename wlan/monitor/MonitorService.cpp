/*
 * Connects the monitor radio source to its privileged helper. open checks the helper path and the
 * interface, then spawns the helper with standard input from /dev/null and standard output on a
 * pipe. The constructor starts a reader thread that parses that pcapng stream with libpcap and
 * queues packets under mutex_, together with the link type, end flag, error text and drop count.
 * takeIn, called by scan and getNetworkBssList on the caller's thread, swaps the queue out and
 * feeds it to a PacketIntake over the live capture contents. The destructor sends SIGTERM, joins
 * the reader and then waits for the helper.
 */
#include "wlan/monitor/MonitorService.h"

#include <fcntl.h>
#include <net/if.h>
#include <pcap/pcap.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "base/UiText.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

namespace {

// Each byte at or above 0x80 becomes one '?', so a multi-byte UTF-8 name yields several.
std::u16string asciiWide(const std::string& text) {
    std::u16string out;
    for (const char c : text) out.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?');
    return out;
}

}  // namespace

MonitorService::OpenResult MonitorService::open(const std::string& helperPath, const std::string& iface,
                                                CaptureArguments arguments) {
    OpenResult result;
    if (helperPath.empty()) {
        result.error = uiText("wlan", "nimbrela-capture-helper が見つかりません");
        return result;
    }
    // Names of IFNAMSIZ characters or more skip the lookup and are reported like an unknown name,
    // since if_nametoindex gives 0 for those.
    const unsigned ifindex = iface.size() < IFNAMSIZ ? ::if_nametoindex(iface.c_str()) : 0;
    if (ifindex == 0) {
        result.error = uiText("wlan", "インタフェースが見つかりません: ") + iface;
        return result;
    }
    // The looked-up index replaces whatever index the caller put in arguments.
    arguments.ifindex = ifindex;
    int pipeFds[2];
    // With O_CLOEXEC neither end of the pipe is inherited as it is; the dup2 action gives the
    // child the write end, and only as its standard output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.error = uiText("wlan", "パイプを作れません: ") + std::string(std::strerror(errno));
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // Its one line on standard error (a refusal, a wrong interface) reaches the user as it is.
    const std::vector<std::string> texts = captureArgumentTexts(arguments);
    std::vector<char*> argv{const_cast<char*>(helperPath.c_str())};
    for (const std::string& t : texts) argv.push_back(const_cast<char*>(t.c_str()));
    argv.push_back(nullptr);
    // The helper starts with an empty environment.
    char* noEnvironment[] = {nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, helperPath.c_str(), &actions, nullptr, argv.data(), noEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        result.error = uiText("wlan", "nimbrela-capture-helper を起動できません: ") + std::string(std::strerror(spawned));
        return result;
    }
    // From here the service owns the read end and the child process.
    result.service = std::make_unique<MonitorService>(pipeFds[0], pid, iface);
    return result;
}

MonitorService::MonitorService(int streamFd, pid_t helper, std::string name)
    : CaptureService(CaptureContents{}, name, ReplayOptions{}), name_(std::move(name)), helper_(helper) {
    followLiveClock(0);
    // The reader thread starts last, once every member it touches has been set up.
    reader_ = std::thread([this, streamFd] { readStream(streamFd); });
}

MonitorService::~MonitorService() {
    // The helper stops on SIGTERM, removes its monitor interface and closes the
    // pipe, which ends the reader.
    if (helper_ > 0) ::kill(helper_, SIGTERM);
    if (reader_.joinable()) reader_.join();
    if (helper_ > 0) {
        int status = 0;
        // Reaps the helper, retrying when a signal interrupts the wait.
        while (::waitpid(helper_, &status, 0) < 0 && errno == EINTR) {}
    }
}

void MonitorService::readStream(int fd) {
    // Sets the end flag and its error together under the lock; an empty error means the stream
    // ended normally.
    const auto finish = [this](std::string error) {
        const std::lock_guard lock(mutex_);
        ended_ = true;
        error_ = std::move(error);
    };
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        finish(uiText("wlan", "モニタの流れを読めません"));
        return;
    }
    // A helper that refused (its line went to standard error) writes nothing at all.
    const int first = std::fgetc(file);
    if (first == EOF) {
        std::fclose(file);
        finish(uiText("wlan", "nimbrela-capture-helper はフレームを書かずに終わりました"));
        return;
    }
    // The byte read ahead is pushed back so libpcap parses the stream header from its first byte.
    std::ungetc(first, file);
    char errbuf[PCAP_ERRBUF_SIZE] = {};
    // On success the pcap handle owns the file.
    pcap_t* pcap = pcap_fopen_offline_with_tstamp_precision(file, PCAP_TSTAMP_PRECISION_MICRO, errbuf);
    if (!pcap) {
        std::fclose(file);
        finish(uiText("wlan", "モニタの流れが pcapng ではないか、壊れています: ") + std::string(errbuf));
        return;
    }
    const int linkType = pcap_datalink(pcap);
    if (!isSupportedLinkType(linkType)) {
        pcap_close(pcap);
        finish(uiText("wlan", "モニタの流れが 802.11 のフレームではありません (リンク種別 ") + std::to_string(linkType) +
               ")");
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // This is set before any packet is queued, so once packets exist takeIn sees the real link
        // type.
        linkType_ = linkType;
    }
    std::string error;
    for (;;) {
        pcap_pkthdr* header = nullptr;
        const u_char* data = nullptr;
        const int rc = pcap_next_ex(pcap, &header, &data);
        if (rc == PCAP_ERROR_BREAK) break;  // the helper closed the pipe
        if (rc != 1) {
            error = uiText("wlan", "モニタの流れが途中で壊れています: ") + std::string(pcap_geterr(pcap));
            break;
        }
        // Example: a timestamp of 12 s and 345 µs gives 12000345 µs; the captured bytes are kept
        // together with the frame's length on the wire.
        Packet p{static_cast<int64_t>(header->ts.tv_sec) * 1'000'000 + header->ts.tv_usec, header->len,
                 std::vector<uint8_t>(data, data + header->caplen)};
        const std::lock_guard lock(mutex_);
        // When the queue is full, the newest packets are the ones dropped; only takeIn empties the
        // queue.
        if (queue_.size() >= kMaxQueued) {
            ++dropped_;
            continue;
        }
        queue_.push_back(std::move(p));
    }
    pcap_close(pcap);
    finish(std::move(error));
}

void MonitorService::takeIn() {
    std::vector<Packet> packets;
    int linkType = -1;
    {
        const std::lock_guard lock(mutex_);
        // Swapping under the lock leaves the queue empty and lets the intake run without blocking
        // the reader.
        packets.swap(queue_);
        linkType = linkType_;
    }
    if (packets.empty()) return;
    // The intake is created at the first non-empty batch, using the link type that batch arrived
    // under.
    if (!intake_) intake_ = std::make_unique<PacketIntake>(linkType);
    CaptureContents& contents = liveContents();
    for (const Packet& p : packets) intake_->add(p.timeUs, p.bytes, p.wireLength, contents);
    taken_ += packets.size();
    // The live clock then follows the replay time of the latest frame taken in.
    followLiveClock(intake_->replayUs());
}

WlanError MonitorService::enumInterfaces(WlanHandle, Buffer& out) {
    layout::InterfaceFields iface;
    iface.guid = interfaceGuid();
    iface.description = asciiWide("monitor: " + name_);
    // The single interface always reads as disconnected.
    iface.state = layout::kStateDisconnected;
    out = layout::encodeInterfaceList({iface});
    return WlanError::None;
}

WlanError MonitorService::scan(WlanHandle, const Guid& iface) {
    if (iface != interfaceGuid()) return WlanError::NotFound;
    takeIn();
    return WlanError::None;
}

WlanError MonitorService::getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) {
    // Unlike scan, this takes in packets without checking the interface GUID, then CaptureService
    // answers.
    takeIn();
    return CaptureService::getNetworkBssList(handle, iface, out);
}

bool MonitorService::exhausted() const {
    const std::lock_guard lock(mutex_);
    // The source is not exhausted while packets still wait to be taken in, even after the stream
    // has ended.
    return ended_ && queue_.empty();
}

std::string MonitorService::lastErrorText() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

size_t MonitorService::droppedPackets() const {
    const std::lock_guard lock(mutex_);
    return dropped_;
}

}  // namespace nimbrela
