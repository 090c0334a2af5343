/*
 * Runs the chosen levels side by side, each as a child process of this same program, and prints
 * one table of the outcomes. runCheck turns the catalog into a queue of jobs, and start gives each
 * job a pipe on the child's standard output. A poll loop gathers that text until the pipe closes;
 * only then is the child waited for and its text handed to finish, which makes a result row of it.
 * Rows arrive in order of completion, so they are sorted before formatTable lays them out.
 */
#include "check_command.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include "level_catalog.hpp"

namespace patrol::levels {

namespace {

// One level's run. The pid and the pipe's read end stay -1 until start succeeds; text gathers the
// child's whole output, since a result line may arrive split over several reads.
struct Job {
    int mode;
    int level;
    pid_t pid = -1;
    int out = -1;
    std::string text;
};

// The separator goes before every part but the first: "chase" and "kills" with "+" give
// "chase+kills", and an empty list gives an empty string.
std::string join(const std::vector<std::string>& parts, const char* sep) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? sep : "") + parts[i];
    return s;
}

// On false no child and no open pipe end is left behind, so the caller has only to report the
// level. On true the caller must close job.out and wait for job.pid.
bool start(Job& job, const CheckOptions& o) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // Only standard output goes into the pipe; the child's error output stays on the parent's.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string mode = std::to_string(job.mode), level = std::to_string(job.level);
        // execl does not search PATH, so self must be a path that works from the current
        // directory. The call returns only on failure.
        execl(o.self.c_str(), o.self.c_str(), "play", "--content-dir", o.contentDir.c_str(), "--mode",
              mode.c_str(), "--level", level.c_str(), static_cast<char*>(nullptr));
        // _exit rather than exit: the child holds a copy of the parent's unflushed output, which
        // exit would write a second time. The 127 then shows up in the row's reason.
        _exit(127);
    }
    // The parent must give up its write end, or the pipe would never report its end and the job
    // would never finish. Doing it before the next fork also keeps later children from holding it
    // open.
    close(fds[1]);
    job.pid = pid;
    job.out = fds[0];
    return true;
}

// Mode and level are set first, so a run that died without a result still gets a row that names
// its level.
TrialResult finish(Job& job, int status) {
    TrialResult r;
    r.mode = job.mode;
    r.level = job.level;
    size_t from = 0;
    bool parsed = false;
    while (from < job.text.size()) {
        size_t to = job.text.find('\n', from);
        // A last line without a newline still counts: it ends at the end of the text, and the next
        // start lies past it, which ends the loop.
        if (to == std::string::npos) to = job.text.size();
        const std::string line = job.text.substr(from, to - from);
        // Lines that don't start with a brace are passed over as ordinary output. fromJson stands
        // before the ||, so each candidate line is tried even after one has parsed, and a later
        // failure doesn't undo an earlier success.
        if (!line.empty() && line[0] == '{') parsed = TrialResult::fromJson(line, r) || parsed;
        from = to + 1;
    }
    if (!parsed) {
        if (WIFSIGNALED(status)) {
            r.reason = "the run of the level crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
        } else {
            r.reason = "the run of the level ended with status " + std::to_string(WEXITSTATUS(status)) +
                       " and no result";
        }
    }
    return r;
}

std::string seconds(float s) {
    char t[32];
    std::snprintf(t, sizeof t, "%.1f", static_cast<double>(s));
    return t;
}

}  // namespace

// Header and rows use the same column widths, so change them together. A limit of 0 or less means
// an untimed level and shows "-" for both limit and margin.
std::string formatTable(const std::vector<TrialResult>& rows) {
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%-4s %-5s %-28s %-6s %7s %6s %7s  %s\n", "mode", "level", "steps",
                  "result", "time", "limit", "margin", "reason");
    out += line;
    for (const TrialResult& r : rows) {
        const std::string limit = r.limit > 0.0f ? seconds(r.limit) : "-";
        std::string margin = "-";
        if (r.limit > 0.0f && r.won) {
            char m[32];
            // The share of the time limit left over: 30 s left of 120 s prints "25%".
            std::snprintf(m, sizeof m, "%.0f%%", static_cast<double>(100.0f * r.left / r.limit));
            margin = m;
        }
        std::vector<std::string> why;
        if (!r.reason.empty()) why.push_back(r.reason);
        for (const std::string& f : r.failures) why.push_back(f);
        // "FAILED" is kept for a level that was won but didn't pass, as opposed to one lost or
        // never won.
        const char* result = r.passed() ? "won" : r.won ? "FAILED" : r.lost ? "lost" : "unwon";
        std::string kinds = join(r.kinds, "+");
        std::string text = why.empty() ? "next: " + r.next : join(why, "; ");
        for (const std::string& n : r.notes) text += "; note: " + n;
        std::snprintf(line, sizeof line, "%-4d %-5d %-28s %-6s %7s %6s %7s  ", r.mode, r.level, kinds.c_str(),
                      result, seconds(r.time).c_str(), limit.c_str(), margin.c_str());
        // The reasons are added outside the fixed buffer, since their length has no bound and
        // snprintf would cut them off.
        out += line + text + "\n";
    }
    return out;
}

int runCheck(const CheckOptions& o) {
    const auto startTime = std::chrono::steady_clock::now();
    const Catalog catalog = readCatalog(o.contentDir);
    std::vector<Job> queue;
    std::vector<TrialResult> rows;
    for (const CatalogMode& m : catalog.modes) {
        // Both filters apply when both are given: a mode must equal the single choice and also be
        // in the list.
        if (o.mode != 0 && m.mode != o.mode) continue;
        if (!o.modes.empty() && std::find(o.modes.begin(), o.modes.end(), m.mode) == o.modes.end()) continue;
        if (m.levels.empty() && !m.loadError.empty()) {
            // Not even the list of levels can be read: one row says why.
            TrialResult r;
            r.mode = m.mode;
            r.reason = m.loadError;
            rows.push_back(r);
            continue;
        }
        for (const CatalogLevel& l : m.levels) {
            if (o.level != 0 && l.number != o.level) continue;
            queue.push_back({m.mode, l.number, -1, -1, {}});
        }
    }
    if (queue.empty() && rows.empty()) {
        std::fprintf(stderr, "patrolcity-levels: no level to check in %s/levels", o.contentDir.c_str());
        if (o.mode != 0) {
            std::fprintf(stderr, " (mode %d%s)", o.mode,
                         o.level != 0 ? (", level " + std::to_string(o.level)).c_str() : "");
        } else if (!o.modes.empty()) {
            std::string list;
            for (int m : o.modes) list += (list.empty() ? "" : ", ") + std::to_string(m);
            std::fprintf(stderr, " (modes %s)", list.c_str());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    const size_t total = queue.size();
    size_t done = 0;
    size_t failed = 0;
    std::vector<Job> running;
    size_t nextJob = 0;
    const bool tty = isatty(STDERR_FILENO) != 0;
    auto progress = [&](const Job* finished, const TrialResult* r) {
        std::string names;
        for (const Job& j : running) names += " " + std::to_string(j.mode) + "/" + std::to_string(j.level);
        if (tty) {
            std::fprintf(stderr, "\r\033[Kchecking levels: %zu of %zu done, %zu failed; playing%s", done,
                         total, failed, names.c_str());
        } else if (finished != nullptr) {
            std::fprintf(stderr, "checking levels: %zu of %zu done, %zu failed (mode %d level %d %s)\n", done,
                         total, failed, finished->mode, finished->level, r->passed() ? "passed" : "FAILED");
        }
        std::fflush(stderr);
    };
    while (nextJob < queue.size() || !running.empty()) {
        // At least one job is allowed even for a count of 0 or less; otherwise nothing would start
        // and the outer loop would spin forever.
        while (nextJob < queue.size() && static_cast<int>(running.size()) < std::max(1, o.jobs)) {
            Job job = queue[nextJob++];
            if (!start(job, o)) {
                TrialResult r;
                r.mode = job.mode;
                r.level = job.level;
                r.reason = std::string("could not start the level's run: ") + std::strerror(errno);
                rows.push_back(r);
                ++done;
                ++failed;
                continue;
            }
            running.push_back(std::move(job));
            progress(nullptr, nullptr);
        }
        std::vector<pollfd> fds;
        for (const Job& j : running) fds.push_back({j.out, POLLIN, 0});
        // Reached when all the remaining starts failed; the queue is then used up, so the outer
        // condition ends the loop.
        if (fds.empty()) continue;
        if (poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) break;
        // Backwards, because erasing a finished job shifts those after it: the lower indices still
        // match their entries in fds.
        for (size_t i = running.size(); i-- > 0;) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            char buffer[4096];
            // One read per job and pass. A hang-up can come with text still in the pipe, so the
            // job ends only when read returns no more bytes.
            const ssize_t n = read(running[i].out, buffer, sizeof buffer);
            if (n > 0) {
                running[i].text.append(buffer, static_cast<size_t>(n));
                continue;
            }
            close(running[i].out);
            int status = 0;
            waitpid(running[i].pid, &status, 0);
            // Taken out of the list before progress is called, so the finished level isn't named
            // among those playing.
            Job job = std::move(running[i]);
            running.erase(running.begin() + static_cast<long>(i));
            TrialResult r = finish(job, status);
            ++done;
            if (!r.passed()) ++failed;
            rows.push_back(r);
            progress(&job, &rows.back());
        }
    }
    if (tty) std::fprintf(stderr, "\n");
    std::sort(rows.begin(), rows.end(), [](const TrialResult& a, const TrialResult& b) {
        return std::pair(a.mode, a.level) < std::pair(b.mode, b.level);
    });
    std::fputs(formatTable(rows).c_str(), stdout);
    double simulated = 0.0;
    size_t bad = 0;
    // Counted afresh from the rows, because modes whose level list couldn't be read have a row but
    // were never in the queue's own counts.
    for (const TrialResult& r : rows) {
        simulated += r.simulated;
        if (!r.passed()) ++bad;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
    std::printf("%zu levels, %zu passed, %zu failed; %.0f s of play simulated in %.1f s on %d jobs\n",
                rows.size(), rows.size() - bad, bad, simulated, wall, std::max(1, o.jobs));
    return bad == 0 ? 0 : 1;
}

}  // namespace patrol::levels
