/*
 * Looks at one folder's entries through a LookRing. ask fills a slot with a statx request and a
 * getxattr request, submitAndWait hands the requests to the kernel, takeAnswers files each
 * completion into its slot by its tag, and run delivers finished slots strictly in entry order.
 * Slots are reused in turn, so a slot is filled again only after its entry was delivered. Once the
 * ring fails, run looks at the remaining entries directly, and the destructor waits out the
 * requests the kernel holds before the ring is torn down.
 */
#include "platform/batchedlooks.h"

#include "platform/hostfile.h"

#include <liburing.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/xattr.h>

#include <cerrno>
#include <vector>

namespace {

// Entries under way at once: enough to keep the kernel's workers busy, few
// enough that their buffers stay small.
constexpr std::size_t window = 512;
constexpr unsigned requestsPerEntry = 2; // the status and the stored bits

// Each request is tagged entry × requestsPerEntry plus its kind. For example, entry 513's bits
// request carries 1027, which takeAnswers splits back into entry 513 (slot 1) and Bits.
enum Request : std::uint64_t { Status = 0, Bits = 1 };

// What one entry under way needs until both its answers are in; the kernel
// writes into it, so it lives until then.
struct Slot {
    EntryLook look;
    // The raw results of the two requests: 0 or a byte count on success, a negative errno on
    // failure.
    int statusResult = 0;
    int bitsResult = 0;
    // The requests of this entry still outstanding; at 0 the slot can be finished.
    unsigned pending = 0;
    char bitsText[HostFile::storedBitsTextRoom] = {};
    // getxattr is given a pointer into this string, so the string stays untouched until the bits
    // answer is in.
    std::string path;
};

class LookRing {
public:
    LookRing(int dirFd, const std::string& folderPath, unsigned statMask)
        : m_dirFd(dirFd), m_folderPath(folderPath), m_statMask(statMask), m_slots(window) {
        // The queue is sized for a full window at two requests per entry. A failed init leaves
        // m_ready false, and lookInBatches then returns false.
        m_ready = io_uring_queue_init(unsigned(window * requestsPerEntry), &m_ring, 0) == 0;
    }
    ~LookRing() {
        if (!m_ready)
            return;
        // Requests the kernel took write into the slots: they end first.
        // (Those a failed submission left behind never start.)
        while (m_underWay > (m_broken ? io_uring_sq_ready(&m_ring) : 0)) {
            // Until the ring breaks, each pass submits and waits for one answer. Once broken, a
            // pass only yields and polls. The loop ends when only requests that were never
            // submitted remain.
            if (m_broken || !submitAndWait()) {
                m_broken = true;
                sched_yield();
            }
            takeAnswers();
        }
        io_uring_queue_exit(&m_ring);
    }
    bool ready() const { return m_ready; }

    void run(std::size_t count, const std::function<const char*(std::size_t)>& name,
             const std::function<bool(std::size_t, const EntryLook&)>& deliver) {
        // asked runs at most window entries ahead of delivered, so no slot is filled again before
        // its entry has been delivered.
        std::size_t asked = 0;
        std::size_t delivered = 0;
        while (delivered < count) {
            if (m_broken) {
                // The ring failed: the rest is looked at directly, in order.
                for (; delivered < count; ++delivered) {
                    if (!deliver(delivered, lookDirectly(name(delivered))))
                        return;
                }
                return;
            }
            for (; asked < count && asked - delivered < window; ++asked)
                ask(asked, name(asked));
            // A refusal marks the ring broken. Answers already in are still delivered, and the
            // next pass handles the remaining entries directly.
            if (!submitAndWait())
                m_broken = true;
            takeAnswers();
            // Only a run of finished slots from delivered onward is passed on. A slow entry
            // therefore holds back later entries that are already answered, which keeps the order.
            for (; delivered < asked && slotOf(delivered).pending == 0; ++delivered) {
                Slot& slot = slotOf(delivered);
                finish(slot, name(delivered));
                if (!deliver(delivered, slot.look))
                    return;
            }
        }
    }

private:
    Slot& slotOf(std::size_t entry) { return m_slots[entry % window]; }

    void ask(std::size_t entry, const char* name) {
        Slot& slot = slotOf(entry);
        slot.path.assign(m_folderPath).append(name);
        slot.pending = requestsPerEntry;
        io_uring_sqe* status = io_uring_get_sqe(&m_ring);
        io_uring_prep_statx(status, m_dirFd, name, AT_STATX_SYNC_AS_STAT, m_statMask,
                            &slot.look.info);
        io_uring_sqe_set_data64(status, entry * requestsPerEntry + Status);
        io_uring_sqe* bits = io_uring_get_sqe(&m_ring);
        io_uring_prep_getxattr(bits, HostFile::storedBitsAttribute, slot.bitsText,
                               slot.path.c_str(), HostFile::storedBitsTextRoom - 1);
        io_uring_sqe_set_data64(bits, entry * requestsPerEntry + Bits);
        m_underWay += requestsPerEntry;
    }

    // Hands the kernel what is asked and waits for one answer; false when the
    // ring refuses for good.
    bool submitAndWait() {
        const int result = io_uring_submit_and_wait(&m_ring, 1);
        // EINTR, EAGAIN and EBUSY count as passing; the next pass of the caller simply tries
        // again.
        return result >= 0 || result == -EINTR || result == -EAGAIN || result == -EBUSY;
    }

    void takeAnswers() {
        io_uring_cqe* answer = nullptr;
        while (io_uring_peek_cqe(&m_ring, &answer) == 0 && answer) {
            const std::uint64_t tag = io_uring_cqe_get_data64(answer);
            Slot& slot = slotOf(tag / requestsPerEntry);
            (tag % requestsPerEntry == Status ? slot.statusResult : slot.bitsResult) = answer->res;
            --slot.pending;
            --m_underWay;
            io_uring_cqe_seen(&m_ring, answer);
        }
    }

    void finish(Slot& slot, const char* name) {
        // A link that leads nowhere is described by itself.
        slot.look.found = slot.statusResult == 0 || statNoFollow(name, slot.look.info);
        slot.look.storedBits = HostFile::parseStoredBits(slot.bitsText, slot.bitsResult);
    }

    EntryLook lookDirectly(const char* name) {
        EntryLook look;
        look.found = statx(m_dirFd, name, AT_STATX_SYNC_AS_STAT, m_statMask, &look.info) == 0 ||
                     statNoFollow(name, look.info);
        m_directPath.assign(m_folderPath).append(name);
        char text[HostFile::storedBitsTextRoom];
        look.storedBits = HostFile::parseStoredBits(
            text, getxattr(m_directPath.c_str(), HostFile::storedBitsAttribute, text,
                           HostFile::storedBitsTextRoom - 1));
        return look;
    }

    bool statNoFollow(const char* name, struct statx& info) const {
        return statx(m_dirFd, name, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, m_statMask,
                     &info) == 0;
    }

    io_uring m_ring{};
    bool m_ready = false;
    bool m_broken = false;
    unsigned m_underWay = 0;
    const int m_dirFd;
    // This is a reference to the caller's string, which has to outlive the ring.
    const std::string& m_folderPath;
    const unsigned m_statMask;
    std::vector<Slot> m_slots;
    std::string m_directPath;
};

} // namespace

bool lookInBatches(std::size_t count, int dirFd, const std::string& folderPath, unsigned statMask,
                   const std::function<const char*(std::size_t)>& name,
                   const std::function<bool(std::size_t, const EntryLook&)>& deliver) {
    LookRing ring(dirFd, folderPath, statMask);
    if (!ring.ready())
        return false;
    ring.run(count, name, deliver);
    // True once the ring has started, even when deliver stopped early or the ring failed partway
    // and the rest was looked at directly.
    return true;
}
