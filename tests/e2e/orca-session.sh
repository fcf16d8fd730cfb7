# Sourced by the checks that listen to a real screen reader, run under dbus-run-session: on the virtual X server of
# x11-session.sh, the desktop's accessibility bus switched on as a desktop does, and Orca speaking through a
# speech-dispatcher of the check's own whose only voice writes each text to $spoken: what the user hears.
#   mark              remembers how much was said until now
#   said_since [N]    what was said since mark (or since N, a value of $said_mark), one text a line
#   wait_said TEXT    waits until TEXT was said since mark (lines joined by spaces, so a text cut in two is found)
#   wait_quiet        waits until Orca has said nothing for a moment, so that what it says next is the next step's

# One user runs one Orca: a second refuses to start, and the way to force it (--replace) ends the user's own.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIPPED: an Orca of this user is running; the check does not end a screen reader in use"
    exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/x11-session.sh"
# The accessibility bus copies its switches to the desktop's settings (screen-reader-enabled, which starts a screen
# reader at the next login): kept in memory, the user's own are left as they are. Caches stay in the work folder.
export GSETTINGS_BACKEND=memory XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
spoken=$work/spoken
: >"$spoken"

# speech-dispatcher with a generic module that appends the text to $spoken instead of saying it. The module cuts a
# text at its punctuation and runs the command for each piece: a unit separator as the only delimiter keeps a text
# whole, one a line. It opens a sound device all the same: ALSA's null device, where there is no sound card.
speechd=$work/speechd
mkdir -p "$speechd/modules" "$speechd/log"
cat >"$speechd/speechd.conf" <<EOF
LogLevel 3
LogDir "$speechd/log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DisableAutoSpawn
EOF
cat >"$speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$spoken'"
GenericDelimiters "$(printf '\037')"
GenericMaxChunkLength 10000
AddVoice "en" "MALE1" "file"
DefaultVoice "file"
EOF
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" --communication-method unix_socket \
    --socket-path "$speechd/socket" >"$speechd/log/start.log" 2>&1 &
pids+=($!)
wait_for test -S "$speechd/socket" ||
    fail "speech-dispatcher did not start: $(cat "$speechd/log/start.log" "$speechd/log/speech-dispatcher.log")"

# The accessibility bus, switched on as a desktop does when the user asks for a screen reader: programs started
# from now on offer their controls on it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
# Asked for its name's owner, not called: a call would start a second one through the session bus.
a11y_bus_up() {
    [[ $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus) == *true* ]]
}
wait_for a11y_bus_up || fail "no accessibility bus: $(cat "$work/at-spi.log")"
for switch in IsEnabled ScreenReaderEnabled; do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$switch" '<true>' >/dev/null
done

# Orca's settings of the check's own: speech on, verbosity and everything else at Orca's defaults but the echo of
# typed keys (the check would hear the keys it presses), braille and sounds (no device for either).
orca_settings=$work/orca
mkdir -p "$orca_settings"
cat >"$orca_settings/user-settings.conf" <<'EOF'
{
    "general": {
        "enableSpeech": true,
        "speechVerbosityLevel": 1,
        "enableKeyEcho": false,
        "enableEchoByCharacter": false,
        "enableEchoByWord": false,
        "enableEchoBySentence": false,
        "enableBraille": false,
        "enableSound": false
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
EOF

said_mark=0
mark() { said_mark=$(stat -c %s "$spoken"); }
said_since() { tail -c +$((${1:-$said_mark} + 1)) "$spoken"; }
said_joined() { said_since "$@" | tr -s '\n\t ' ' ' | sed 's/^ //; s/ $//'; }
said_has() { grep -qF -- "$1" <<<"$(said_joined)"; }
wait_said() { wait_long said_has "$1"; }
# Nothing new for 0.6 s, within ten seconds.
wait_quiet() {
    local size last=-1 still=0
    for _ in $(seq 50); do
        size=$(stat -c %s "$spoken")
        if [ "$size" = "$last" ]; then
            still=$((still + 1))
            [ "$still" -lt 3 ] || return 0
        else
            still=0 last=$size
        fi
        sleep 0.2
    done
    return 1
}

# Orca, through its own launcher (the program the desktop starts); with QS_E2E_ORCA_DEBUG=FILE it writes its debug
# lines there (its "SPEECH OUTPUT" lines are a cross-check of $spoken, written late).
SPEECHD_ADDRESS=unix_socket:$speechd/socket /usr/bin/orca --user-prefs "$orca_settings" \
    ${QS_E2E_ORCA_DEBUG:+--debug-file "$QS_E2E_ORCA_DEBUG"} >"$work/orca.log" 2>&1 &
pids+=($!)
wait_said "Screen reader on." || fail "Orca did not speak: $(cat "$work/orca.log")
spoken: $(cat "$spoken")
speech-dispatcher: $(tail -n 5 "$speechd/log/"*.log)"
wait_quiet || true
