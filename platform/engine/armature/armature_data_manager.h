#pragma once
// The armature data store: armature files added synchronously or in the background, kept by
// file, removed by file. Background loads read and parse on a worker thread; their completions
// always run on the main thread (through the hand-off queue the director drains each frame),
// also for files already loaded, with the progress = finished loads / loads queued since the
// loader was last idle.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/armature/armature_data.h"
#include "engine/ref.h"

namespace eng {

class ArmatureDataManager {
public:
    using AsyncCallback = std::function<void(float progress)>;

    static ArmatureDataManager* getInstance();
    ~ArmatureDataManager();

    // The armature file alone (its own images and sheets come with it), or with a picture and a
    // sheet. False (and one console line) when the file is missing or bad; nothing is added then.
    // A file added again replaces what it added before.
    bool addArmatureFileInfo(const std::string& configFile);
    bool addArmatureFileInfo(const std::string& image, const std::string& plist, const std::string& configFile);
    // `target` (may be null) is retained until its completion has run.
    void addArmatureFileInfoAsync(const std::string& configFile, Ref* target, AsyncCallback callback);
    void addArmatureFileInfoAsync(const std::string& image, const std::string& plist, const std::string& configFile,
                                  Ref* target, AsyncCallback callback);
    // Drops the armatures the file added.
    void removeArmatureFileInfo(const std::string& configFile);

    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isFileLoaded(const std::string& configFile) const;
    std::vector<std::string> loadedFiles() const;
    size_t armatureCount() const { return armatures_.size(); }
    // Background loads queued and not yet completed.
    size_t pendingAsyncLoads() const { return queued_ - finished_; }

    // Records since the last reset, for tests: files added (sync or async), files removed.
    const std::vector<std::string>& addedRecord() const { return added_; }
    const std::vector<std::string>& removedRecord() const { return removed_; }
    // Drops all data and records (tests). Waits for the worker to be idle.
    void reset();

private:
    struct Job {
        std::string image, plist, config;
        Ref* target = nullptr;  // retained
        AsyncCallback callback;
        bool alreadyLoaded = false;
        unsigned generation = 0;  // completions of loads queued before a reset are dropped
    };

    ArmatureDataManager() = default;
    bool install(const std::string& image, const std::string& plist, const std::string& config,
                 const ArmatureFileResult& parsed);
    static void addPictureAndSheet(const std::string& image, const std::string& plist);
    static ArmatureFileResult readAndParse(const std::string& config);
    void enqueue(Job job);
    void workerLoop();
    void complete(const std::shared_ptr<Job>& job, const std::shared_ptr<ArmatureFileResult>& parsed);

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;  // by armature name
    std::map<std::string, std::vector<std::string>> files_;                  // config -> armature names
    std::vector<std::string> added_;
    std::vector<std::string> removed_;
    size_t queued_ = 0;    // main thread only
    size_t finished_ = 0;  // main thread only
    unsigned generation_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace eng
