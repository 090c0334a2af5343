# Sourced by the level-check tests once their content is written to "$dir/content": runs
# "$tool" check on it (table in $out, exit status in $status, fail=0) and defines expect.
out="$dir/out.txt"
"$tool" check --content-dir "$dir/content" --jobs 2 >"$out" 2>"$dir/progress.txt"
status=$?
cat "$out"
fail=0
expect() {  # expect DESCRIPTION PATTERN: a line of the table matches the extended regex
    if ! grep -Eq "$2" "$out"; then
        echo "FAIL: $1 (no line matching: $2)"
        fail=1
    fi
}
[ "$status" = 1 ] || { echo "FAIL: exit status $status, expected 1"; fail=1; }
