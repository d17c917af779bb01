# The two front-door commands (and the package). Each installs what is missing first.
.PHONY: run test build build-test package clean

JOBS ?= $(shell nproc)

run: build
	scripts/run

test: build-test
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 300

# A Debian package of the Release build: build/zavnews_<version>_<arch>.deb.
package: build
	cd build && cpack -G DEB

build:
	scripts/bootstrap
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVNEWS_TESTS=OFF -DZAVNEWS_BENCH=OFF
	cmake --build build -j $(JOBS)

build-test:
	scripts/bootstrap
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAVNEWS_SANITIZE=ON -DZAVNEWS_WERROR=ON
	cmake --build build-test -j $(JOBS)

clean:
	rm -rf build build-test
