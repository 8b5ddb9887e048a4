// The memory a reload frees goes back to the system as it is freed, with no
// trim of the heap afterwards on the window's thread.
#include "frame_fixture.h"
#include "records/order_list.h"

#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif
#else
constexpr bool kSanitizerAllocator = false;
#endif

double ResidentBytesNow()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

TEST(HeapReturn, AReloadsListsGoBackToTheSystemWhenFreedWithNoTrim)
{
    if (kSanitizerAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps what is freed for itself";
    // The main window sets the allocator up when it is made.
    CFrameFixture f;

    // An earlier reload freed a block larger than any of this one's: left to
    // itself the allocator would take the next lists' blocks from the heap.
    {
        std::vector<char> earlier(24u << 20);
        for (size_t i = 0; i < earlier.size(); i += 4096) earlier[i] = 1;
    }
    const double before = ResidentBytesNow();
    constexpr int kOrders = 20000;
    auto lists = std::make_unique<COrderList>();
    for (int i = 0; i < kOrders; ++i) {
        COrderRecord order;
        order.orno = "SO" + std::to_string(i);
        lists->AddTail(std::move(order));
    }
    const double listBytes = static_cast<double>(kOrders) * sizeof(COrderRecord);
    // What the board keeps is made after the lists, above them in the heap.
    std::vector<std::unique_ptr<std::string>> kept;
    for (int i = 0; i < 100; ++i) kept.push_back(std::make_unique<std::string>(100, 'k'));
    ASSERT_GT(ResidentBytesNow() - before, listBytes / 2) << "the lists are resident while they are held";

    lists.reset();
    EXPECT_LT(ResidentBytesNow() - before, listBytes / 4)
        << "freed, the lists' memory goes back to the system without a trim";
}

} // namespace
