/*
 * Gathers the engine's reports in one pending batch under a mutex until Take moves it out whole.
 * When the text is full, AppendLines waits on room_, while AppendDatagramLines only counts the
 * block it leaves out. That count becomes a log line ahead of the next lines, or when the batch is
 * taken.
 */
#include "sniffer/engine/log_outbox.h"

#include "sniffer/engine/listener_texts.h"

namespace vantel {

bool LogBatch::Empty() const
{
    return !logCleared && text.empty() && !addressesCleared && newAddresses.empty() && !hitsPanel &&
           !state && messages.empty();
}

void LogOutbox::AddLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        pending_.text += line;
        pending_.text += '\n';
    }
    // An offset into the text: the lines "ab" and "c" added to an empty batch end at 5.
    pending_.eventEnds.push_back(pending_.text.size());
}

// Called with mutex_ held; the empty second string puts a blank line after the count.
void LogOutbox::AddNotLoggedCount()
{
    if (notLogged_ == 0)
        return;
    AddLines({DatagramsNotLoggedText(notLogged_), ""});
    notLogged_ = 0;
}

void LogOutbox::AppendLines(const std::vector<std::string>& lines)
{
    std::unique_lock lock(mutex_);
    // Tests the size before adding, so the text may pass the limit by the last block, and a block
    // larger than the limit still gets in.
    room_.wait(lock, [this] { return closed_ || pending_.text.size() < mostBytes_; });
    if (closed_)
        return;
    AddNotLoggedCount();
    AddLines(lines);
}

bool LogOutbox::AppendDatagramLines(const std::vector<std::string>& lines)
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return false;
    if (pending_.text.size() >= mostBytes_) {
        ++notLogged_;
        return false;
    }
    AddNotLoggedCount();
    AddLines(lines);
    return true;
}

void LogOutbox::Clear()
{
    std::lock_guard lock(mutex_);
    pending_.logCleared = true;
    pending_.text.clear();
    pending_.eventEnds.clear();
    room_.notify_all();
}

void LogOutbox::ListenerStateChanged(const ListenerState& state)
{
    std::lock_guard lock(mutex_);
    pending_.state = state;
}

void LogOutbox::AddressAdded(const std::string& address)
{
    std::lock_guard lock(mutex_);
    pending_.newAddresses.push_back(address);
}

void LogOutbox::AddressesCleared()
{
    std::lock_guard lock(mutex_);
    pending_.addressesCleared = true;
    pending_.newAddresses.clear();
}

void LogOutbox::HitsPanelChanged(const std::string& text)
{
    std::lock_guard lock(mutex_);
    pending_.hitsPanel = text;
}

void LogOutbox::ShowStartError(const std::string& text)
{
    std::lock_guard lock(mutex_);
    pending_.messages.push_back({LogBatch::Message::Kind::StartError, text});
}

void LogOutbox::ShowApplicationError(const std::string& text)
{
    std::lock_guard lock(mutex_);
    pending_.messages.push_back({LogBatch::Message::Kind::ApplicationError, text});
}

LogBatch LogOutbox::Take()
{
    LogBatch batch;
    {
        std::lock_guard lock(mutex_);
        // Datagrams left out while the batch was full come after the lines already in it.
        AddNotLoggedCount();
        batch = std::move(pending_);
        // Moving leaves the flags as they were, so a fresh batch must replace the old one.
        pending_ = LogBatch{};
    }
    room_.notify_all();
    return batch;
}

void LogOutbox::Close()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a waiter between its test and its sleep cannot miss the wake-up.
        closed_ = true;
    }
    room_.notify_all();
}

}  // namespace vantel
