# The two front-door commands (and the package). Each installs what is missing first.
.PHONY: run test test-threads build build-test build-tsan package test-package clean

JOBS ?= $(shell nproc)

run: build
	scripts/run

test: build-test
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 300

# The tests that run our own threads (download, probe, ping, installer, the whole pipeline) under
# ThreadSanitizer. Not part of `make test`: ThreadSanitizer cannot share a build with AddressSanitizer.
test-threads: build-tsan
	cd build-tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/support/tsan.supp halt_on_error=1" \
	  ctest --output-on-failure -j $(JOBS) --timeout 300 -L threads

# A Debian package of the Release build: build/zavnews_<version>_<arch>.deb.
package: build
	cd build && cpack -G DEB

# The package installed without recommended packages into a bare Debian 12 root, and its strip shown
# under Xvfb there (needs root and the network to deb.debian.org; not part of `make test`).
test-package: package
	scripts/test-package "$$(ls -t build/zavnews_*.deb | head -1)" build

# The Release build, which the package ships, takes Debian's hardening: checked buffer functions,
# stack protection, and relocations made read-only before the program runs.
HARDENING_CXXFLAGS := -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection
HARDENING_LDFLAGS := -Wl,-z,relro -Wl,-z,now

build:
	scripts/bootstrap
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVNEWS_TESTS=OFF -DZAVNEWS_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(HARDENING_CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(HARDENING_LDFLAGS)"
	cmake --build build -j $(JOBS)

build-test:
	scripts/bootstrap
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAVNEWS_SANITIZE=ON -DZAVNEWS_WERROR=ON
	cmake --build build-test -j $(JOBS)

build-tsan:
	scripts/bootstrap
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAVNEWS_SANITIZE_THREAD=ON -DZAVNEWS_WERROR=ON \
	  -DZAVNEWS_BENCH=OFF
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/support/tsan.supp" cmake --build build-tsan -j $(JOBS)

clean:
	rm -rf build build-test build-tsan
