#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/core/ThreadPool.h"
#include "platform/log/Log.h"
#include "platform/render/ShapeCache.h"

namespace brindlemoor::render {

// The sprites whose pixels are drawn on workers, by name, until the main thread takes them.
struct SpriteLibrary::Preparation {
    struct Job {
        std::uint64_t version = 0;
        bool drawing = false;               // a worker has started on it
        std::optional<ShapePixels> pixels;  // ready
    };

    // The job for this registration of `name`, or nullptr when it was taken or replaced.
    Job* Find(std::string_view name, std::uint64_t version) {
        auto found = jobs.find(name);
        return found != jobs.end() && found->second.version == version ? &found->second : nullptr;
    }

    std::mutex mutex;
    std::condition_variable finished;  // a job's pixels are ready or it was given up
    std::map<std::string, Job, std::less<>> jobs;
};

SpriteArt ScaledArt(SpriteArt art, float factor) {
    for (Shape& shape : art.shapes) {
        shape.centre = shape.centre * factor;
        shape.size = shape.size * factor;
        shape.cornerRadius *= factor;
        shape.outlineWidth *= factor;
        shape.shadowBlur *= factor;
        shape.shadowOffset = shape.shadowOffset * factor;
    }
    art.size = art.size * factor;
    art.pixelsPerUnit *= factor;
    return art;
}

SpriteLibrary::SpriteLibrary(ShapeCache& shapeCache)
    : shapes(shapeCache), preparation(std::make_shared<Preparation>()) {}

SpriteLibrary::~SpriteLibrary() {
    const std::lock_guard lock(preparation->mutex);
    preparation->jobs.clear();  // workers find nothing to give their pixels to
}

void SpriteLibrary::Register(const std::string& name, SpriteArt art) {
    arts.insert_or_assign(name, Entry{std::move(art), {}, false, ++registrations});
    const std::lock_guard lock(preparation->mutex);
    preparation->jobs.erase(name);  // pixels of the art replaced
}

const SpriteImage* SpriteLibrary::Find(const std::string& name) {
    auto found = arts.find(name);
    if (found == arts.end()) {
        if (reportedMissing.insert(name).second) {
            log::Error("No sprite named '" + name + "'");
        }
        return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.drawn) {
        Draw(name, entry);
    }
    return &entry.image;
}

void SpriteLibrary::Draw(const std::string& name, Entry& entry) {
    std::optional<ShapePixels> prepared;
    {
        std::unique_lock lock(preparation->mutex);
        Preparation::Job* job = preparation->Find(name, entry.version);
        // Waiting for a worker that is drawing it costs no more than drawing it again.
        preparation->finished.wait(lock, [&] {
            job = preparation->Find(name, entry.version);
            return job == nullptr || !job->drawing || job->pixels.has_value();
        });
        if (job != nullptr) {
            prepared = std::move(job->pixels);
            preparation->jobs.erase(name);
        }
    }
    Keep(entry, prepared.has_value() ? shapes.Upload(entry.art.size, entry.art.shapes, *prepared)
                                     : shapes.Get(entry.art.size, entry.art.shapes));
}

void SpriteLibrary::Keep(Entry& entry, TextureId texture) {
    entry.image = {texture, entry.art.size, entry.art.pixelsPerUnit};
    entry.drawn = true;
}

void SpriteLibrary::PrepareAllAsync(core::ThreadPool& pool) {
    for (const auto& [name, entry] : arts) {
        if (entry.drawn) {
            continue;
        }
        {
            const std::lock_guard lock(preparation->mutex);
            if (preparation->Find(name, entry.version) != nullptr) {
                continue;  // under way already
            }
            preparation->jobs[name] = {entry.version, false, std::nullopt};
        }
        // Copied under another name: clang 14 (the web build's) cannot capture a structured binding.
        pool.Post([state = preparation, key = name, version = entry.version, art = entry.art] {
            DrawOnWorker(state, key, version, art);
        });
    }
}

void SpriteLibrary::PrepareAll() {
    for (auto& [name, entry] : arts) {
        if (!entry.drawn) {
            Draw(name, entry);
        }
    }
}

int SpriteLibrary::UploadPrepared(int limit) {
    std::vector<std::pair<std::string, ShapePixels>> ready;
    {
        const std::lock_guard lock(preparation->mutex);
        for (auto job = preparation->jobs.begin();
             job != preparation->jobs.end() && static_cast<int>(ready.size()) < limit;) {
            if (job->second.pixels.has_value()) {
                ready.emplace_back(job->first, std::move(*job->second.pixels));
                job = preparation->jobs.erase(job);
            } else {
                ++job;
            }
        }
    }
    for (auto& [name, pixels] : ready) {
        Entry& entry = arts.find(name)->second;  // jobs go with their art's registration
        Keep(entry, shapes.Upload(entry.art.size, entry.art.shapes, pixels));
    }
    return static_cast<int>(ready.size());
}

void SpriteLibrary::FinishPreparation() {
    {
        std::unique_lock lock(preparation->mutex);
        preparation->finished.wait(lock, [&] {
            return std::all_of(preparation->jobs.begin(), preparation->jobs.end(),
                               [](const auto& job) { return job.second.pixels.has_value(); });
        });
    }
    UploadPrepared(Count());
}

bool SpriteLibrary::IsPreparing() const {
    const std::lock_guard lock(preparation->mutex);
    return !preparation->jobs.empty();
}

std::vector<std::string> SpriteLibrary::Undrawn() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : arts) {
        if (!entry.drawn) {
            names.push_back(name);
        }
    }
    return names;
}

void SpriteLibrary::DrawOnWorker(const std::shared_ptr<Preparation>& state, const std::string& name,
                                 std::uint64_t version, const SpriteArt& art) {
    {
        const std::lock_guard lock(state->mutex);
        Preparation::Job* job = state->Find(name, version);
        if (job == nullptr) {
            return;  // drawn at once on the main thread, replaced, or the library is gone
        }
        job->drawing = true;
    }
    std::optional<ShapePixels> pixels;
    try {
        pixels = RasterizeShapes(art.size, art.shapes);
    } catch (...) {
        // Out of memory: the main thread draws it when it is needed.
    }
    const std::lock_guard lock(state->mutex);
    if (Preparation::Job* job = state->Find(name, version)) {
        if (pixels.has_value()) {
            job->pixels = std::move(pixels);
        } else {
            state->jobs.erase(name);
        }
    }
    state->finished.notify_all();
}

}  // namespace brindlemoor::render
