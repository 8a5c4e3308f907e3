// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ProtectCommand.h"

#include "OutputWriter.h"
#include "ProtectFile.h"
#include "ProtectHelp.h"
#include "ReplaceTemporaries.h"
#include "SiteFiles.h"
#include "TextFileCheck.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

namespace entiform {

namespace {

// The message goes through %s, so a percent sign in a path is not read as a format.
void printError(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "entiform-protect: %s\n", message.c_str());
}

// Runs the files on workers and hands their outcomes back in file order.
class FileRun {
public:
    // The files from firstText on are a site's other text files, for --check.
    FileRun(const std::vector<std::string>& files, std::size_t firstText,
        const ProtectOptions& options, std::FILE* in, std::size_t maxBytes)
        : m_files(files)
        , m_firstText(firstText)
        , m_options(options)
        , m_in(in)
        , m_maxBytes(maxBytes)
        , m_outcomes(files.size())
    {
    }

    // Calls take(FileOutcome&) for each file in order; stops the workers when it returns false.
    template <typename Take> void run(unsigned jobs, Take take)
    {
        // With one job the files run on the calling thread, and the next file is not started
        // before take has accepted the previous outcome.
        if (jobs <= 1) {
            for (std::size_t i = 0; i < m_files.size(); ++i) {
                FileOutcome outcome = protectOne(i);
                if (!take(outcome))
                    return;
            }
            return;
        }
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < jobs; ++i)
            workers.emplace_back([this] { work(); });
        // Outcomes may be stored in any order, but are taken by index: if file 2 is done before
        // file 0, it stays in its slot. Setting m_waitingFor under the lock means that a worker
        // storing this outcome later sees it and wakes the reader; one stored earlier satisfies
        // the wait at once.
        for (std::size_t i = 0; i < m_files.size(); ++i) {
            std::unique_lock lock(m_mutex);
            m_waitingFor = i;
            m_ready.wait(lock, [&] { return m_outcomes[i].has_value(); });
            // Emptying the slot keeps finished pages from piling up in memory, and unlocking
            // before take lets workers store outcomes during a slow write.
            FileOutcome outcome = std::move(*m_outcomes[i]);
            m_outcomes[i].reset();
            lock.unlock();
            if (!take(outcome)) {
                // No further file is handed out; those already begun are still finished.
                m_next = m_files.size();
                break;
            }
        }
        m_next = m_files.size();
        // The workers use this object's members, and destroying a joinable std::thread would end
        // the process.
        for (std::thread& worker : workers)
            worker.join();
    }

private:
    void work()
    {
        for (;;) {
            // The atomic increment gives an index to one worker alone, so a fast worker simply
            // takes more files. Going past the end is harmless: the worker returns.
            const std::size_t i = m_next++;
            if (i >= m_files.size())
                return;
            FileOutcome outcome = protectOne(i);
            std::lock_guard lock(m_mutex);
            m_outcomes[i] = std::move(outcome);
            if (m_waitingFor == i) // the only outcome the reader waits for
                m_ready.notify_one();
        }
    }

    // Running out of memory on one file becomes that file's failure and the others go on.
    // Uncaught, the exception would leave a worker thread and end the process.
    FileOutcome protectOne(std::size_t i)
    {
        try {
            // With 5 files and firstText 3, files 0 to 2 are pages and files 3 and 4 are other
            // texts.
            if (i >= m_firstText)
                return checkTextFile(m_files[i], m_maxBytes, m_options.strict || !m_options.quiet);
            return protectFile(m_files[i], m_options, m_in, m_maxBytes);
        } catch (const std::bad_alloc&) {
            FileOutcome outcome;
            outcome.failed = true;
            outcome.err = "entiform-protect: " + m_files[i] + ": out of memory\n";
            return outcome;
        }
    }

    // Held by reference: the list must outlive the run and keep its length, as m_outcomes is sized
    // from it.
    const std::vector<std::string>& m_files;
    std::size_t m_firstText;
    const ProtectOptions& m_options;
    std::FILE* m_in;
    std::size_t m_maxBytes;
    std::atomic<std::size_t> m_next = 0;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::size_t m_waitingFor = 0; // guarded by m_mutex
    // Guarded by m_mutex during a threaded run. A slot is empty until its file is done, and again
    // once the reader has taken it.
    std::vector<std::optional<FileOutcome>> m_outcomes;
};

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The last line of --check.
std::string checkSummary(std::size_t files, std::size_t texts, std::size_t readable,
    std::size_t notes, std::size_t skipped)
{
    // For 3 files, no other texts, 1 readable address, 2 notes and nothing skipped: "checked 3
    // files: 1 address readable, 2 notes (where no reference can reach), 0 files skipped".
    return "checked " + counted(files, "file", "files")
        + (texts != 0 ? " and " + counted(texts, "other file", "other files") : std::string())
        + ": " + counted(readable, "address readable", "addresses readable") + ", "
        + counted(notes, "note", "notes") + " (where no reference can reach), "
        + counted(skipped, "file skipped", "files skipped");
}

int protectAll(const ProtectOptions& options, const CommandStreams& streams, std::size_t maxBytes)
{
    // Without paths, the page comes from standard input.
    const std::vector<std::string> paths
        = options.paths.empty() ? std::vector<std::string> { "-" } : options.paths;
    if (std::count(paths.begin(), paths.end(), "-") > 1) {
        printError(streams.err, "standard input ('-') can be read only once");
        return ProtectExitError;
    }
    // Only -i and --check send the paths through siteFiles; otherwise they are taken as given, in
    // their order.
    const bool walk = options.inPlace || options.action == ProtectAction::Check;
    const bool check = options.action == ProtectAction::Check;
    SiteFiles site;
    if (walk) {
        site = siteFiles(paths, options.extensions, check);
    } else {
        site.files = paths;
    }
    if (options.inPlace) {
        // Done before any worker starts, so the signals are already caught when the first
        // temporary is written.
        LiveTemporaries::catchSignals();
        for (const std::string& temporary : site.temporaries) {
            // The removal comes first in the condition, so quiet hides the message but not the
            // clean-up.
            if (removeLeftTemporary(temporary) && !options.quiet)
                printError(
                    streams.err, temporary + ": removed: a temporary of a run that was stopped");
        }
    }
    // An error of the walk settles the exit status at 2, yet the files that were found are still
    // processed.
    bool failed = !site.errors.empty();
    for (const std::string& error : site.errors)
        printError(streams.err, error);
    // What the walk does not rewrite or read is named, never passed over in silence.
    for (const std::string& special : site.special)
        printError(streams.err, special + ": skipped: not a regular file, which is never opened");
    if (!options.quiet) {
        for (const std::string& link : site.links)
            printError(streams.err,
                link
                    + (check ? ": a symbolic link: the file it names is checked"
                             : ": not written: a symbolic link, which -i never writes through"));
        for (const std::string& link : site.folderLinks)
            printError(streams.err, link + ": not followed: a symbolic link to a folder");
    }

    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of 1.
    unsigned jobs
        = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // 8 jobs for 3 pages become 3; an empty list still gives 1.
    jobs = static_cast<unsigned>(
        std::min<std::size_t>(jobs, std::max<std::size_t>(site.files.size(), 1)));

    OutputWriter out(streams.out);
    // Special files never reach a worker, so they are counted here for the status and the summary.
    std::size_t skipped = site.special.size();
    std::size_t readable = 0;
    std::size_t notes = 0;
    // Taken before the texts are appended, as it marks where they begin. The appending must
    // precede FileRun, which sizes its slots from the list.
    const std::size_t pages = site.files.size();
    site.files.insert(site.files.end(), site.texts.begin(), site.texts.end());
    FileRun run(site.files, pages, options, streams.in, maxBytes);
    // Runs on this thread alone and in file order, so the totals need no lock and messages do not
    // interleave. A failed write returns false, which ends the run early.
    run.run(jobs, [&](FileOutcome& outcome) {
        if (!outcome.err.empty()) {
            std::fputs(outcome.err.c_str(), streams.err);
            std::fflush(streams.err);
        }
        skipped += outcome.skipped ? 1 : 0;
        failed = failed || outcome.failed;
        readable += outcome.readable;
        notes += outcome.notes;
        return out.write(outcome.out);
    });
    // Output that cannot be written gives status 2 whatever the pages held, and no summary.
    if (!out.flush()) {
        printError(streams.err,
            std::string("cannot write the output: ") + std::strerror(out.errorNumber()));
        return ProtectExitError;
    }
    // protectFile fills these counts only for --check, so a page rewritten with -i does not count
    // as found. Notes matter only when strict.
    const bool found = readable != 0 || (options.strict && notes != 0);
    // Failure outranks the rest: one unreadable file and two readable addresses give 2, one
    // skipped file alone gives 1.
    const int status = failed   ? ProtectExitError
        : skipped != 0 || found ? ProtectExitFound
                                : ProtectExitSuccess;
    // With quiet, the summary appears only when the status is not success.
    if (check && (status != ProtectExitSuccess || !options.quiet))
        printError(streams.err,
            checkSummary(pages + site.special.size(), site.texts.size(), readable, notes, skipped));
    return status;
}

} // namespace

int runProtectCommand(
    const std::vector<std::string>& arguments, const CommandStreams& streams, std::size_t maxBytes)
{
    // Catches what protectOne cannot: memory running out while the options are parsed, the site is
    // walked or the output is written.
    try {
        const ParsedProtectOptions parsed = parseProtectOptions(arguments);
        if (!parsed.error.empty()) {
            printError(streams.err, parsed.error);
            std::fprintf(streams.err, "Try 'entiform-protect --help' for more information.\n");
            return ProtectExitError;
        }
        const ProtectOptions& options = parsed.options;
        if (options.action == ProtectAction::ShowHelp
            || options.action == ProtectAction::ShowVersion) {
            OutputWriter out(streams.out);
            // The flush is part of success: help sent to a full disk must give status 2.
            if (out.write(options.action == ProtectAction::ShowHelp ? protectHelpText()
                                                                    : protectVersionText())
                && out.flush())
                return ProtectExitSuccess;
            printError(streams.err,
                std::string("cannot write the output: ") + std::strerror(out.errorNumber()));
            return ProtectExitError;
        }
        return protectAll(options, streams, maxBytes);
    } catch (const std::bad_alloc&) {
        printError(streams.err, "out of memory");
        return ProtectExitError;
    }
}

} // namespace entiform
