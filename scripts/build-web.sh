
# The site: our page and its files, the compiled game, the icons (made once per change of the
# sprite generator) and the service worker stamped with this build's id and file list.
site=$out/site
mkdir -p "$site/icons"
cp "$root"/web/index.html "$root"/web/page.js "$root"/web/page.css "$root"/web/manifest.webmanifest "$site/"
for f in patrolcity.js patrolcity.wasm patrolcity.data; do
    [ -f "$out/cmake/$f" ] && cp "$out/cmake/$f" "$site/"
done
icon_key=$(cat "$root/tools/modelgen/spritegen.py" "$root/scripts/web-icons.py" | sha256sum | cut -c1-16)
if [ ! -f "$out/icons-$icon_key/icon-512.png" ]; then
    python3 "$root/scripts/web-icons.py" "$out/icons-$icon_key"
fi
cp "$out/icons-$icon_key"/*.png "$site/icons/"
(
    cd "$site"
    files=(./ index.html page.js page.css manifest.webmanifest patrolcity.js patrolcity.wasm patrolcity.data
        icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
    build_id=$(cat "${files[@]:1}" | sha256sum | cut -c1-16)
    list=$(printf "'%s', " "${files[@]}")
    sed -e "s|@BUILD_ID@|$build_id|" -e "s|@FILES@|${list%, }|" "$root/web/sw.js" >sw.js
    echo "Site $build_id in $site ($(du -sh . | cut -f1))" >&2
)
