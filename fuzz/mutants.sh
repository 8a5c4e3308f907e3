#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Plants known mistakes into a copy of the tree one at a time, builds the fuzz target that should
# see each, fuzzes it from the committed seeds only and reports whether it was caught and when.
# A mistake that survives, or one that no longer applies to the code, fails the run.
#
# Usage: fuzz/mutants.sh [--ci] [--seconds N] [--work DIR] [NAME...]
#   --ci        only the mutants marked for the test suite
#   --seconds   fuzzing time per mutant (default 60, the test suite's time per target)
#   --work      folder for the copy, its build and the runs (default build/mutants)
#   NAME...     only these mutants
# Needs clang, as the fuzz build does.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/mutants"
seconds=60
ci=no
only=""
while [ $# -gt 0 ]; do
    case "$1" in
    --ci) ci=yes ;;
    --seconds) seconds="$2"; shift ;;
    --work) work="$2"; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) only="$only $1" ;;
    esac
    shift
done

tree="$work/tree"
build="$work/build"
# A fresh copy that keeps the files' times, so only what changed since the last run is built
# again.
rm -rf "$tree"
mkdir -p "$tree" "$build"
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
CXX=${CXX:-clang++} cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DENTIFORM_BUILD_GUI=OFF -DENTIFORM_BUILD_TESTS=OFF -DENTIFORM_BUILD_FUZZ=ON >"$work/configure.log"

survived=0
broken=0
report="$work/report.txt"
: >"$report"

# fuzz NAME TARGET SECONDS: fuzzes a target of the copy's build from the committed seeds; sets
# caught, elapsed and why.
fuzz() {
    name=$1 target=$2
    corpus=${target#fuzz_}
    run="$work/runs/$name"
    rm -rf "$run"
    mkdir -p "$run/corpus"
    start=$(date +%s.%N)
    if "$build/fuzz/$target" -max_total_time="$3" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$run/" "$run/corpus" "$tree/fuzz/corpus/$corpus" >"$run/log" 2>&1; then
        caught=no
    else
        caught=yes
    fi
    end=$(date +%s.%N)
    elapsed=$(awk "BEGIN { printf \"%.1f\", $end - $start }")
    why=$(grep -m1 -E 'check failed|ERROR: (AddressSanitizer|libFuzzer)|runtime error' "$run/log" \
        | sed 's/^.*fuzz\///' || true)
}

# mutant GROUP NAME TARGET FILE OLD NEW [FILE OLD NEW]...: in FILE, the one occurrence of OLD
# becomes NEW; further triples are other forms of the same code, the first that applies is taken.
# GROUP ci marks the mutants of the test suite.
mutant() {
    group=$1 name=$2 target=$3
    shift 3
    if [ -n "$only" ]; then
        case " $only " in *" $name "*) ;; *) return 0 ;; esac
    elif [ "$ci" = yes ] && [ "$group" != ci ]; then
        return 0
    fi
    file=""
    while [ $# -ge 3 ]; do
        if [ -f "$tree/$1" ]; then
            cp "$tree/$1" "$work/original"
            if OLD=$2 NEW=$3 perl -0pi -e \
                '$n = s/\Q$ENV{OLD}\E/$ENV{NEW}/g; END { exit($n == 1 ? 0 : 1) }' "$tree/$1"; then
                file=$1
                break
            fi
            cp "$work/original" "$tree/$1"
        fi
        shift 3
    done
    if [ -z "$file" ]; then
        printf '%-9s %-24s the code to change is not there once\n' broken "$name" | tee -a "$report"
        broken=$((broken + 1))
        return 0
    fi
    if cmake --build "$build" --target "$target" >"$work/build.log" 2>&1; then
        fuzz "$name" "$target" "$seconds"
    else
        caught=build elapsed=- why="does not build, see $work/build.log"
    fi
    # Restored with a fresh time, so that the next build compiles the file again.
    cp "$work/original" "$tree/$file"
    touch "$tree/$file"
    case "$caught" in
    yes) status=caught ;;
    no) status=SURVIVED; survived=$((survived + 1)) ;;
    *) status=broken; broken=$((broken + 1)) ;;
    esac
    printf '%-9s %-24s %-13s %6s s  %s\n' "$status" "$name" "$target" "$elapsed" "$why" \
        | tee -a "$report"
}

# Files a mutant changes are compiled again even when an earlier run left a mutant's object.
for f in src/conversion/ReferenceTable.cpp src/conversion/ReferenceFormat.cpp \
    src/conversion/EncodeReferences.cpp src/conversion/WrapEncoded.cpp src/conversion/Utf8Stream.h \
    src/conversion/Utf8Stream.cpp src/conversion/Utf8Sequence.h src/conversion/NamedReferences.cpp \
    src/conversion/StreamingDecoder.cpp src/conversion/ReferenceLookup.cpp \
    src/services/ProfileFile.cpp; do
    [ ! -f "$tree/$f" ] || touch "$tree/$f"
done

# The unchanged code first, briefly: its oracles must stay quiet. The test suite has just fuzzed
# it at length, except for the settings file's target, which needs Qt: the suite's fuzz build
# has none, so with --ci that target is fuzzed here for the whole time.
unchanged=""
if [ -z "$only" ] && [ "$ci" = no ]; then
    unchanged="fuzz_encoder:10 fuzz_utf8:10 fuzz_profile:10 fuzz_decode:10"
elif [ -z "$only" ]; then
    unchanged="fuzz_profile:$seconds"
fi
if [ -n "$unchanged" ]; then
    # shellcheck disable=SC2046
    if ! cmake --build "$build" --target $(echo "$unchanged" | sed 's/:[0-9]*//g') \
        >"$work/build.log" 2>&1; then
        echo "the unchanged tree does not build, see $work/build.log" >&2
        exit 1
    fi
    for run in $unchanged; do
        target=${run%:*}
        fuzz "unchanged-$target" "$target" "${run#*:}"
        if [ "$caught" = yes ]; then
            printf '%-9s %-24s %-13s %6s s  %s\n' FALSE "unchanged" "$target" "$elapsed" "$why" \
                | tee -a "$report"
            broken=$((broken + 1))
        fi
    done
fi

table=src/conversion/ReferenceTable.cpp
line='const std::size_t length = writeReference(unit, radix, entry.units);'
mutant ci c1-as-65 fuzz_encoder $table "$line" \
    'const std::size_t length = writeReference(unit >= 0x80 && unit <= 0x9F ? 65 : unit, radix, entry.units);'
mutant ci lone-low-as-fffd fuzz_encoder $table "$line" \
    'const std::size_t length = writeReference((unit & 0xFC00) == 0xDC00 ? 0xFFFD : unit, radix, entry.units);'
mutant ci nul-as-1 fuzz_encoder $table "$line" \
    'const std::size_t length = writeReference(unit == 0 ? 1 : unit, radix, entry.units);'
mutant ci hex-mailto fuzz_encoder src/conversion/WrapEncoded.cpp \
    '"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;"' '"&#x6d;&#x61;&#x69;&#x6c;&#x74;&#x6f;&#x3a;"'
mutant extra hex-lower-case fuzz_encoder src/conversion/ReferenceFormat.cpp \
    'u"0123456789ABCDEF"' 'u"0123456789abcdef"' \
    src/conversion/ReferenceFormat.cpp '"0123456789ABCDEF"' '"0123456789abcdef"'
mutant extra br-after-break fuzz_encoder src/conversion/EncodeReferences.cpp \
    'kMarkedLineBreak = u"<br>\r\n"' 'kMarkedLineBreak = u"\r\n<br>"'
mutant extra pair-as-two-units fuzz_encoder src/conversion/EncodeReferences.cpp \
    'if (isHighSurrogate(unit) && isLowSurrogate(*p)) {' 'if (false) {'
mutant extra half-cut-late fuzz_encoder src/conversion/WrapEncoded.cpp \
    'const std::size_t half = encoded.size() / 2;' 'const std::size_t half = (encoded.size() + 1) / 2;'
mutant extra mail-prefix-in-text fuzz_encoder src/conversion/WrapEncoded.cpp \
    'kLinkMiddle, encoded, kLinkEnd });
    case kWrapScriptLink:' 'kLinkMiddle, mailPrefix(radix), encoded, kLinkEnd });
    case kWrapScriptLink:'

stream=src/conversion/Utf8Stream.h
rules=src/conversion/Utf8Sequence.h
mutant ci refuse-10f000 fuzz_utf8 $rules 'ranges[0xF4] = { 0x80, 0x8F };' 'ranges[0xF4] = { 0x80, 0x8E };'
mutant ci offset-0 fuzz_utf8 src/conversion/Utf8Stream.cpp 'm_invalidOffset = offset;' \
    'm_invalidOffset = 0;'
mutant extra overlong-e0 fuzz_utf8 $rules 'ranges[0xE0] = { 0xA0, 0xBF };' \
    'ranges[0xE0] = { 0x80, 0xBF };'
mutant extra surrogates-accepted fuzz_utf8 $rules 'ranges[0xED] = { 0x80, 0x9F };' \
    'ranges[0xED] = { 0x80, 0xBF };'
mutant extra fourth-byte-unchecked fuzz_utf8 $stream \
    'if (!isUtf8Continuation(p[2]) || !isUtf8Continuation(p[3]))' 'if (!isUtf8Continuation(p[2]))'
mutant extra cut-second-byte-unchecked fuzz_utf8 $stream \
    'if (!isUtf8FollowByte(m_pending[0], m_pendingLength, *p))' 'if (!isUtf8Continuation(*p))'
mutant extra four-byte-lead-bits fuzz_utf8 $rules \
    'constexpr unsigned char kLeadBits[] = { 0, 0, 0xC0, 0xE0, 0xF0 };' \
    'constexpr unsigned char kLeadBits[] = { 0, 0, 0xC0, 0xE0, 0xF8 };'

decoder=src/conversion/StreamingDecoder.cpp
mutant ci nbsp-as-space fuzz_decode src/conversion/NamedReferences.cpp \
    '{ "nbsp;", "\302\240" }' '{ "nbsp;", "\040" }'
mutant ci cut-lead-written fuzz_decode $decoder 'const std::size_t cut = m_reader.pendingLength();' \
    'const std::size_t cut = 0;'
mutant ci c1-trademark fuzz_decode src/conversion/ReferenceLookup.cpp '0x02DC, 0x2122, 0x0161' '0x02DC, 0x2121, 0x0161'

profile=src/services/ProfileFile.cpp
mutant ci case-sensitive fuzz_profile $profile 'decoded.compare(name, Qt::CaseInsensitive)' \
    'decoded.compare(name, Qt::CaseSensitive)'
mutant ci last-duplicate-wins fuzz_profile $profile \
    'found.valueEnd = found.valueBegin + value.size();
            break;' 'found.valueEnd = found.valueBegin + value.size();'
mutant extra new-key-at-file-end fuzz_profile $profile \
    'const qsizetype at = found.sectionFound ? found.appendAt : m_bytes.size();' \
    'const qsizetype at = m_bytes.size();'
mutant extra hash-not-comment fuzz_profile $profile \
    "if (!inSection || line.front() == ';' || line.front() == '#')" \
    "if (!inSection || line.front() == ';')"
mutant extra always-lf fuzz_profile $profile 'return "\r\n";' 'return "\n";'
mutant extra bom-not-skipped fuzz_profile $profile \
    'return m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;' 'return 0;'

echo "report: $report"
if [ "$survived" -ne 0 ] || [ "$broken" -ne 0 ]; then
    echo "$survived mutants survived, $broken did not run as planned" >&2
    exit 1
fi
