/*
 * Keeps loaded armatures by name, remembers which file supplied them, and loads files either at
 * once or through one worker thread. The worker only reads and parses; it posts the result to the
 * hand-off queue, and complete() then installs it, counts progress and runs the callback on the
 * main loop. The mutex guards the job queue and the worker's flags. The maps, counters and
 * generation are used without it, so the public methods belong on the main thread.
 */
#include "engine/armature/armature_data_manager.h"

#include "engine/console.h"
#include "engine/file_utils.h"
#include "engine/handoff_queue.h"
#include "engine/texture_cache.h"

namespace eng {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    // The worker reads through the file utilities and posts to the hand-off queue until the
    // manager's destructor joins it, so both are built first: statics die in reverse order.
    FileUtils::getInstance();
    HandoffQueue::instance();
    static ArmatureDataManager instance;
    return &instance;
}

ArmatureDataManager::~ArmatureDataManager() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. Jobs still queued are left unread.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Runs on the worker for queued loads and on the caller's thread for direct ones, so it must not
// touch the manager's members.
ArmatureFileResult ArmatureDataManager::readAndParse(const std::string& config) {
    bool ok = false;
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(config, &ok, kMaxDocumentResource);
    if (!ok) {
        ArmatureFileResult r;
        r.error = "cannot be read (missing or unreadable)";
        return r;
    }
    return parseArmatureFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ArmatureDataManager::addPictureAndSheet(const std::string& image, const std::string& plist) {
    // Pictures and sheets are records in the caches; a missing one is logged there.
    if (!image.empty()) TextureCache::getInstance()->addImage(image);
    if (!plist.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

bool ArmatureDataManager::install(const std::string& image, const std::string& plist, const std::string& config,
                                  const ArmatureFileResult& parsed) {
    // Leaves before anything changes, so a failed reload keeps the armatures the file gave
    // earlier.
    if (!parsed.ok) {
        Console::writef("armature %s: %s", config.c_str(), parsed.error.c_str());
        return false;
    }
    addPictureAndSheet(image, plist);
    for (const auto& i : parsed.file.images) TextureCache::getInstance()->addImage(i);
    for (const auto& s : parsed.file.sheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(s);

    // On a reload the file's former names go first. If it held a and b and now holds only b, a
    // disappears instead of lingering.
    auto old = files_.find(config);
    if (old != files_.end()) {
        for (const auto& name : old->second) armatures_.erase(name);
    }
    std::vector<std::string> names;
    for (const auto& a : parsed.file.armatures) {
        armatures_[a->name] = a;
        names.push_back(a->name);
    }
    files_[config] = std::move(names);
    added_.push_back(config);
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFile) {
    return addArmatureFileInfo("", "", configFile);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& image, const std::string& plist,
                                              const std::string& configFile) {
    return install(image, plist, configFile, readAndParse(configFile));
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFile, Ref* target, AsyncCallback callback) {
    addArmatureFileInfoAsync("", "", configFile, target, std::move(callback));
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& image, const std::string& plist,
                                                   const std::string& configFile, Ref* target, AsyncCallback callback) {
    Job job;
    job.image = image;
    job.plist = plist;
    job.config = configFile;
    job.target = target;
    job.callback = std::move(callback);
    // Looked up here because the worker must not read files_. Two requests for a file not yet
    // loaded are therefore both read.
    job.alreadyLoaded = isFileLoaded(configFile);
    enqueue(std::move(job));
}

void ArmatureDataManager::enqueue(Job j) {
    // Keeps the target alive until complete() or reset() releases it.
    if (j.target) j.target->retain();
    j.generation = generation_;
    ++queued_;
    auto job = std::make_shared<Job>(std::move(j));
    if (job->alreadyLoaded) {
        // Nothing to read, but the completion still waits for the main loop like any other.
        HandoffQueue::instance().post([this, job] { complete(job, nullptr); });
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
    // The thread starts with the first job that needs reading. Being the only one, it reads files
    // in the order they were queued.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    wake_.notify_one();
}

void ArmatureDataManager::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::shared_ptr<Job> job = jobs_.front();
        jobs_.pop_front();
        // Set in the same locked section as the pop, so reset() finds a job either in the queue or
        // marked busy, never in between.
        busy_ = true;
        // Reading happens unlocked, so enqueue() does not wait for a slow file.
        lock.unlock();
        auto parsed = std::make_shared<ArmatureFileResult>(readAndParse(job->config));
        HandoffQueue::instance().post([this, job, parsed] { complete(job, parsed); });
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void ArmatureDataManager::complete(const std::shared_ptr<Job>& job, const std::shared_ptr<ArmatureFileResult>& parsed) {
    // The job was queued before a reset: its result and callback are dropped, but its reference
    // still has to be given back.
    if (job->generation != generation_) {
        if (job->target) job->target->release();
        job->target = nullptr;
        return;
    }
    // A failed file still finishes: the loads queued beside it complete and report progress.
    // A file already loaded is not read again, but the picture and sheet given with it may be new.
    if (parsed) {
        install(job->image, job->plist, job->config, *parsed);
    } else {
        addPictureAndSheet(job->image, job->plist);
    }
    ++finished_;
    // Four loads queued together report 0.25, 0.5, 0.75 and 1. Loads added midway raise the total,
    // so progress may then stall or fall.
    const float progress = queued_ ? static_cast<float>(finished_) / static_cast<float>(queued_) : 1.0f;
    // Cleared before the callback, so a load queued from inside it starts a new batch.
    if (finished_ >= queued_) queued_ = finished_ = 0;
    Ref* target = job->target;
    job->target = nullptr;
    if (job->callback) job->callback(progress);
    // Released last, so the target outlives its own callback.
    if (target) target->release();
}

// Holders of the shared data keep it after this. The pictures and sheets stay in their caches.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
    auto it = files_.find(configFile);
    if (it == files_.end()) return;
    for (const auto& name : it->second) armatures_.erase(name);
    files_.erase(it);
    removed_.push_back(configFile);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

bool ArmatureDataManager::isFileLoaded(const std::string& configFile) const { return files_.count(configFile) != 0; }

std::vector<std::string> ArmatureDataManager::loadedFiles() const {
    std::vector<std::string> out;
    for (const auto& [file, names] : files_) out.push_back(file);
    return out;
}

// Deals with a job wherever it is: queued ones are dropped here, one being read is waited for, and
// one already posted is turned away in complete() by its old generation.
void ArmatureDataManager::reset() {
    std::deque<std::shared_ptr<Job>> dropped;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        dropped.swap(jobs_);
        // The queue was emptied first, so the worker has nothing further to take. Waiting gives up
        // the mutex, which the worker needs to clear busy_.
        idle_.wait(lock, [this] { return !busy_; });
    }
    // Targets are released outside the lock, so a destructor that runs now can call the manager
    // without deadlocking on the mutex.
    for (auto& job : dropped) {
        if (job->target) job->target->release();
        job->target = nullptr;
    }
    ++generation_;
    armatures_.clear();
    files_.clear();
    added_.clear();
    removed_.clear();
    queued_ = finished_ = 0;
}

}  // namespace eng
