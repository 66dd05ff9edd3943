#!/usr/bin/env bash
# Regenerates the feedback sounds in assets/audio/ (committed; run by hand when they change).
# Needs sox with MP3 support: apt-get install sox libsox-fmt-mp3
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/audio"
mkdir -p "$out"
fmt=(-r 44100 -c 1 -b 16)

# tone <file> <type> <seconds> <frequency> [fade-out seconds]: one note with a short fade-in.
tone() { sox -n "${fmt[@]}" "$1" synth "$3" "$2" "$4" fade q 0.005 "$3" "${5:-0.04}" vol 0.6; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# confirmation: two quick rising notes.
tone "$tmp/c1.wav" sine 0.07 880
tone "$tmp/c2.wav" sine 0.14 1318.5 0.1
sox "$tmp/c1.wav" "$tmp/c2.wav" "$out/confirm.wav"

# confirmationUpward: three rising notes, brighter than the confirmation.
tone "$tmp/u1.wav" sine 0.06 659.3
tone "$tmp/u2.wav" sine 0.06 880
tone "$tmp/u3.wav" sine 0.16 1174.7 0.12
sox "$tmp/u1.wav" "$tmp/u2.wav" "$tmp/u3.wav" "$out/confirmation_upward.wav"

# denial: a falling ding.
tone "$tmp/d1.wav" triangle 0.09 784
tone "$tmp/d2.wav" triangle 0.22 523.3 0.2
sox "$tmp/d1.wav" "$tmp/d2.wav" "$out/denied_ding.wav"

# invalid: two short low buzzes.
tone "$tmp/i1.wav" square 0.09 185 0.02
sox -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.05
sox "$tmp/i1.wav" "$tmp/gap.wav" "$tmp/i1.wav" "$tmp/invalid.wav" vol 0.5
sox "$tmp/invalid.wav" -C 128 "$out/invalid.mp3"

# accessDenied: a falling pair of low tones.
tone "$tmp/a1.wav" sawtooth 0.12 392 0.03
tone "$tmp/a2.wav" sawtooth 0.22 261.6 0.15
sox "$tmp/a1.wav" "$tmp/a2.wav" "$tmp/access.wav" lowpass 2500 vol 0.6
sox "$tmp/access.wav" -C 128 "$out/access_denied.mp3"

# congrats: a rising major arpeggio ending on a held note.
tone "$tmp/g1.wav" sine 0.08 523.3
tone "$tmp/g2.wav" sine 0.08 659.3
tone "$tmp/g3.wav" sine 0.08 784
tone "$tmp/g4.wav" sine 0.35 1046.5 0.3
sox "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/g3.wav" "$tmp/g4.wav" "$out/congrats.wav"
