#!/usr/bin/env bash
# Packs the normal build into the Debian package with scripts/package and checks it as
# Debian, a software centre and a desktop would; installs it with dpkg, starts the installed
# /usr/bin/quorvel-example on Xvfb, closes it, and removes the package again.
#
# dpkg installs into a throwaway root that holds a copy of this machine's dpkg database,
# so dpkg itself checks that every dependency is met here and that no file clashes with
# another package's, and the program then runs from /usr/bin through an overlay of that
# root on /usr, seen by this test alone (a mount namespace). The machine's own dpkg
# database and /usr are never written: two runs side by side, from two checkouts or two
# builds, cannot disturb each other or a package installed for real, and no root is
# needed.
# Usage: test_package.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}

# What of the package this machine has, to compare at the end.
system_state() {
    dpkg-query -W -f='${Status} ${Version}\n' quorvel-example 2>/dev/null || echo "not known"
    ls -l /usr/bin/quorvel-example 2>/dev/null || echo "no /usr/bin/quorvel-example"
}
before=$(system_state)

deb=$("$source_dir/scripts/package" "$work/out" 2>"$work/package.log") || {
    cat "$work/package.log" >&2
    fail "scripts/package failed"
}
[[ "$deb" == "$work/out/quorvel-example_${version}_$(dpkg --print-architecture).deb" ]] ||
    fail "scripts/package made '$deb'"

# The software-centre entry as this release's AppStream validator reads it, in the
# package's own files: the file alone (appstreamcli validate) and the package's tree with
# the menu entry it launches (validate-tree, which lintian runs). The validator fails an
# entry for each of its errors and warnings, and so does this test, save for the
# allowances named here, each with its reason:
# - url-homepage-missing: the project has no public address yet, and a made-up one would
#   send software-centre users to an address nobody here answers for. AppStream 1.0
#   warns of it; 0.16 does not check it. With an address, the entry gets its
#   <url type="homepage"> and this allowance goes.
allowed_appstream=(url-homepage-missing)
unpacked=$work/unpacked
dpkg-deb --extract "$deb" "$unpacked"
# appstream_faults COMMAND PATH: prints the validator's report with its explanations,
# and the tags of the issues that fail validation, one a line, read from its YAML report
# (with the YAML reader lintian reads it with).
appstream_faults() {
    appstreamcli "$1" --no-net --explain "$2" >&2 || true
    appstreamcli "$1" --no-net --format=yaml "$2" >"$work/appstream.yaml" || true
    perl -MYAML::XS -e '
        my @reports = YAML::XS::LoadFile($ARGV[0]) or die "no report\n";
        for my $report (@reports) {
            my @faults = grep { $_->{severity} =~ /^(error|warning)$/ } @{$report->{Issues} || []};
            print "$_->{tag}\n" for @faults;
            # A verdict without its reason, or the other way round, is a report this
            # reading does not understand.
            die "AppStream says Passed: $report->{Passed}\n"
                unless ($report->{Passed} eq "no") == (@faults > 0);
        }' "$work/appstream.yaml" | sort -u
}
file_faults=$(appstream_faults validate "$unpacked/usr/share/metainfo/org.quorvel.example.metainfo.xml") ||
    fail "cannot read AppStream's report on the metainfo file"
tree_faults=$(appstream_faults validate-tree "$unpacked") ||
    fail "cannot read AppStream's report on the package's files"
faults=()
for tag in $(printf '%s\n' $file_faults $tree_faults | sort -u); do
    [[ " ${allowed_appstream[*]} " == *" $tag "* ]] || faults+=("$tag")
done
((${#faults[@]} == 0)) || fail "AppStream finds faults in the software-centre entry: ${faults[*]}"

# lintian holds the package to Debian's policy; it is kept free of warnings too. It runs
# validate-tree itself and reports any failure as appstream-metadata-validation-failed,
# which is let through only where validate-tree found nothing but the allowances above,
# and then only as lintian's one report: its tags are its output (what it says of itself
# goes to its error output), and nothing else may be there.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" || {
    cat "$work/lintian.log" >&2
    [[ -n "$tree_faults" && -s "$work/lintian.log" ]] || fail "lintian found faults in the package"
    while read -r line; do
        [[ "$line" =~ ^W:\ quorvel-example:\ appstream-metadata-validation-failed( |$) ]] ||
            fail "lintian found faults in the package"
    done <"$work/lintian.log"
    echo "lintian: appstream-metadata-validation-failed, for AppStream's" $tree_faults
}

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == quorvel-example ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)'"
# The libraries with the versions the program was linked against, found by
# dpkg-shlibdeps, and what it needs that no library names: its fonts and the SVG
# plugins that draw an icon theme's warning icon, in this release's package.
depends=$(field Depends)
svg_plugins=$("$source_dir/scripts/release-packages" svg-plugins)
for need in 'libqt6widgets6 (>= ' 'libstdc++6 (>= ' 'libc6 (>= ' fonts-liberation2 "$svg_plugins"; do
    [[ ", $depends" == *", $need"* ]] || fail "Depends lacks '$need': $depends"
done
[[ "$(field Recommends)" == qt6-wayland ]] || fail "Recommends is '$(field Recommends)'"

# Exactly these files: nothing of the tests or benchmarks, nothing missing.
cat >"$work/expected" <<'FILES'
./usr/bin/quorvel-example
./usr/share/applications/quorvel-example.desktop
./usr/share/doc/quorvel-example/changelog.gz
./usr/share/doc/quorvel-example/copyright
./usr/share/icons/hicolor/scalable/apps/quorvel-example.svg
./usr/share/man/man1/quorvel-example.1.gz
./usr/share/metainfo/org.quorvel.example.metainfo.xml
FILES
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$work/contents"
diff -u "$work/expected" "$work/contents" || fail "the package holds other files than these"

# The throwaway root, with this machine's record of what is installed.
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/available"
for file in status arch diversions statoverride; do
    [[ ! -f /var/lib/dpkg/$file ]] || cp /var/lib/dpkg/$file "$admin/"
done
# The file lists, against which dpkg checks for clashes; one removed meanwhile by
# another dpkg is no matter.
find /var/lib/dpkg/info -maxdepth 1 -name '*.list' -exec cp -t "$admin/info" {} + 2>/dev/null || true
as_user=()
(($(id -u) == 0)) || as_user=(--force-not-root)
dpkg_here() { dpkg --root="$root" --log="$work/dpkg.log" "${as_user[@]}" "$@"; }

dpkg_here --install "$deb" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "dpkg did not install the package on this machine"
}
while read -r file; do
    [[ -e "$root$file" ]] || fail "dpkg lists $file, which is not there"
done < <(dpkg_here --listfiles quorvel-example)

# The software-centre entry, the menu entry it launches, and the icon the menu shows.
metainfo=$root/usr/share/metainfo/org.quorvel.example.metainfo.xml
entry=$root/usr/share/applications/quorvel-example.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
python3 - "$metainfo" "$version" "$root" <<'PYTHON' || fail "the metainfo file does not fit the package"
import os, sys
import xml.etree.ElementTree as tree
component = tree.parse(sys.argv[1]).getroot()
version, root = sys.argv[2], sys.argv[3]
assert component.findtext("id") + ".metainfo.xml" == os.path.basename(sys.argv[1])
launchable = component.find("launchable[@type='desktop-id']").text
assert os.path.isfile(f"{root}/usr/share/applications/{launchable}"), launchable
newest = component.find("releases/release").get("version")
assert newest == version, f"newest release {newest}, package {version}"
PYTHON
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no icon '$icon'"
changed=$(zcat "$root/usr/share/doc/quorvel-example/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
[[ "$changed" == "$version" ]] || fail "the changelog's newest entry is $changed, not $version"

# The installed program, at /usr/bin/quorvel-example, on an X server of its own.
namespace=(unshare --mount --propagation private)
(($(id -u) == 0)) || namespace+=(--map-root-user)
"${namespace[@]}" bash -euo pipefail -c '
    mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr
    cmp /usr/bin/quorvel-example "$1/usr/bin/quorvel-example"
    PANEL_EXECUTABLE=/usr/bin/quorvel-example "$2/desktop/with-xvfb.sh" "$2/x11/installed_panel.sh"
' run "$root" "$here" || fail "the installed program did not run as it should"

# Removed again, it leaves nothing behind.
dpkg_here --purge quorvel-example >"$work/remove.log" 2>&1 || {
    cat "$work/remove.log" >&2
    fail "dpkg did not remove the package"
}
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)
[[ -z "$left" ]] || fail "removing the package left $left"
! dpkg_here --status quorvel-example >/dev/null 2>&1 || fail "dpkg still knows the package"

[[ "$(system_state)" == "$before" ]] || fail "the machine's own state of the package changed"
echo "built $(basename "$deb"), installed it, ran /usr/bin/quorvel-example and removed it"
